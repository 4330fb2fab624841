#include "net/http/http_url.h"

#include <gtest/gtest.h>

#include <string>

namespace brovanta {
namespace {

HttpUrl Parts(std::string service, std::string server, std::uint16_t port, std::string object) {
  return {std::move(service), std::move(server), port, std::move(object)};
}

TEST(HttpUrlTest, SplitsServiceServerPortAndObject) {
  EXPECT_EQ(SplitUrl("http://shop.example:8427/find.aspx?q=milk&page=2"),
            Parts("http", "shop.example", 8427, "/find.aspx?q=milk&page=2"));
}

TEST(HttpUrlTest, UsualPortIs80) {
  EXPECT_EQ(SplitUrl("http://shop.example/a"), Parts("http", "shop.example", 80, "/a"));
}

TEST(HttpUrlTest, ServerAloneAsksForItsRoot) {
  EXPECT_EQ(SplitUrl("http://shop.example"), Parts("http", "shop.example", 80, "/"));
  EXPECT_EQ(SplitUrl("http://shop.example?q=1"), Parts("http", "shop.example", 80, "/?q=1"));
}

TEST(HttpUrlTest, LetterCaseOfTheServiceDoesNotMatter) {
  EXPECT_EQ(SplitUrl("HtTp://shop.example/A"), Parts("http", "shop.example", 80, "/A"));
}

TEST(HttpUrlTest, CarriageReturnOfARedirectIsDropped) {
  EXPECT_EQ(SplitUrl("http://shop.example/next\r"), Parts("http", "shop.example", 80, "/next"));
  EXPECT_EQ(SplitUrl(" http://shop.example/next \t\r\n"),
            Parts("http", "shop.example", 80, "/next"));
}

TEST(HttpUrlTest, BlanksInsideAreEncodedAndNothingElse) {
  EXPECT_EQ(SplitUrl("http://shop.example/a b?q=c d%20e+f%"),
            Parts("http", "shop.example", 80, "/a%20b?q=c%20d%20e+f%"));
  EXPECT_EQ(SplitUrl("http://shop.example/caf\xE9?q=\xC3\xA9|\"<>"),
            Parts("http", "shop.example", 80, "/caf\xE9?q=\xC3\xA9|\"<>"));
}

TEST(HttpUrlTest, DotSegmentsStayAsTheyStand) {
  EXPECT_EQ(SplitUrl("http://shop.example/a/../b/./c"),
            Parts("http", "shop.example", 80, "/a/../b/./c"));
}

TEST(HttpUrlTest, FragmentIsDropped) {
  EXPECT_EQ(SplitUrl("http://shop.example/a?q=1#top"), Parts("http", "shop.example", 80, "/a?q=1"));
}

TEST(HttpUrlTest, UserAndPasswordAreNeverSent) {
  const auto url = SplitUrl("http://me:secret@shop.example/a");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->Address(), "http://shop.example/a");
}

TEST(HttpUrlTest, OtherServicesSplitButAreNotHttp) {
  const auto secure = SplitUrl("https://shop.example/a");
  ASSERT_TRUE(secure);
  EXPECT_EQ(*secure, Parts("https", "shop.example", 443, "/a"));
  EXPECT_FALSE(secure->is_http());
  const auto unknown = SplitUrl("wais://shop.example/a");
  ASSERT_TRUE(unknown);
  EXPECT_FALSE(unknown->is_http());
  EXPECT_TRUE(SplitUrl("http://shop.example/")->is_http());
}

TEST(HttpUrlTest, WhatIsNotAbsoluteCannotBeSplit) {
  for (const char* address :
       {"", " ", "\r", "/next.html", "next.html", "//shop.example/next", "shop.example/next",
        "http:", "http://", "http:///", "?q=1", "#top", "mailto:me@shop.example"}) {
    EXPECT_FALSE(SplitUrl(address)) << address;
  }
}

TEST(HttpUrlTest, DamagedAddressesCannotBeSplit) {
  for (const char* address : {"http://shop.example:port/", "http://shop.example:65536/",
                              "http://shop.example:-1/", "http://shop example/", "http://[::1/",
                              "http://shop.example/a\tb", "http://shop.example/a\nb",
                              "http://shop.example/a\x7F"
                              "b"}) {
    EXPECT_FALSE(SplitUrl(address)) << address;
  }
}

TEST(HttpUrlTest, ControlsInAServersNameDoNotHideInPercentCodes) {
  for (const char* address : {"http://sh%7Fop.example/", "wais://sh%7Fop.example/a",
                              "wais:/sh%7fop:5", "wais://sh%0Aop.example/", "wais://sh%20op/"}) {
    EXPECT_FALSE(SplitUrl(address)) << address;
  }
}

TEST(HttpUrlTest, ZeroEndsTheAddress) {
  EXPECT_EQ(SplitUrl(std::string_view("http://shop.example/a\0b", 23)),
            Parts("http", "shop.example", 80, "/a"));
}

TEST(HttpUrlTest, Ipv6NumberKeepsItsBrackets) {
  const auto url = SplitUrl("http://[::1]:8427/a");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->server, "[::1]");
  EXPECT_EQ(url->Address(), "http://[::1]:8427/a");
}

TEST(HttpUrlTest, AddressLeavesTheUsualPortOut) {
  EXPECT_EQ(SplitUrl("http://shop.example:80/a?b#c")->Address(), "http://shop.example/a?b");
  EXPECT_EQ(SplitUrl("http://shop.example:8080")->Address(), "http://shop.example:8080/");
}

TEST(HttpUrlTest, KnowsTheNamesOfThisMachine) {
  for (const char* server : {"localhost", "LOCALHOST", "127.0.0.1", "127.9.8.7", "[::1]"}) {
    EXPECT_TRUE(SplitUrl("http://" + std::string(server) + ":8427/")->is_this_machine()) << server;
  }
  for (const char* server : {"shop.example", "localhost.example", "127.example",
                             "127.0.0.1.example", "192.168.1.10", "10.127.0.1", "[::2]"}) {
    EXPECT_FALSE(SplitUrl("http://" + std::string(server) + "/")->is_this_machine()) << server;
  }
}

}  // namespace
}  // namespace brovanta
