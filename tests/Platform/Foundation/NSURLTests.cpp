/*
 * Checks how addresses are taken apart and built, and how a request gathers its header fields.
 * URLWithString returns null for malformed text and otherwise keeps the text as given, while
 * scheme is lowered and path is percent-decoded; fileURLWithPath goes the other way and encodes a
 * path. A new request starts as a GET with a 60-second timeout and no body.
 */
#include "Platform/Foundation/NSMutableURLRequest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(NSURLTests, SplitsValidAddressesIntoSchemeAndPathAndRefusesMalformedOnes)
{
    RefPtr<NSURL> site = NSURL::URLWithString("HTTP://www.example.com/apps/index.html?lang=en#top");
    ASSERT_TRUE(site);
    EXPECT_EQ(site->absoluteString(), "HTTP://www.example.com/apps/index.html?lang=en#top");
    EXPECT_EQ(site->scheme(), "http");
    EXPECT_FALSE(site->isFileURL());
    EXPECT_EQ(site->path(), "/apps/index.html");
    EXPECT_EQ(site->lastPathComponent(), "index.html");

    RefPtr<NSURL> bare = NSURL::URLWithString("http://www.example.com");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->path(), "");

    RefPtr<NSURL> file = NSURL::URLWithString("file:///tmp/dir/x%20y.bin");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->isFileURL());
    EXPECT_EQ(file->path(), "/tmp/dir/x y.bin");
    EXPECT_EQ(file->lastPathComponent(), "x y.bin");

    // Refused in turn: empty text, text without a scheme, a space, a percent sign without two hex
    // digits, bytes outside ASCII, a scheme that starts with a digit, a second #.
    for (const char* invalid : { "", "no scheme", "www.example.com/a b", "http://example.com/%zz", "http://example.com/\xc3\xbc", "1http://x", "http://a#b#c" })
        EXPECT_FALSE(NSURL::URLWithString(invalid)) << invalid;
}

TEST(NSURLTests, FileAddressesOfPaths)
{
    Ref<NSURL> file = NSURL::fileURLWithPath("/tmp/a dir/x?.bin");
    // A question mark left bare would start a query and cut the path short, so it is written %3F.
    EXPECT_EQ(file->absoluteString(), "file:///tmp/a%20dir/x%3F.bin");
    EXPECT_TRUE(file->isFileURL());
    EXPECT_EQ(file->path(), "/tmp/a dir/x?.bin");
    EXPECT_EQ(file->lastPathComponent(), "x?.bin");
    EXPECT_EQ(NSURL::fileURLWithPath("relative.bin")->path(), (std::filesystem::current_path() / "relative.bin").string());
}

TEST(NSMutableURLRequestTests, ANewRequestAndItsHeaderFields)
{
    Ref<NSMutableURLRequest> request = NSMutableURLRequest::requestWithURL(*NSURL::URLWithString("http://example.com/form"));
    EXPECT_EQ(request->URL().absoluteString(), "http://example.com/form");
    EXPECT_EQ(request->HTTPMethod(), "GET");
    EXPECT_EQ(request->cachePolicy(), NSURLRequestCachePolicy::NSURLRequestUseProtocolCachePolicy);
    EXPECT_EQ(request->timeoutInterval(), 60.0);
    EXPECT_EQ(request->HTTPBody(), nullptr);
    EXPECT_FALSE(request->valueForHTTPHeaderField("Content-Type"));

    request->addValue("text/plain", "Content-Type");
    EXPECT_EQ(request->valueForHTTPHeaderField("content-type"), "text/plain");
    // Field names match without regard to case, so this joins the existing value after a comma,
    // whereas setValue below replaces it; one field remains throughout.
    request->addValue("charset=utf-8", "CONTENT-TYPE");
    EXPECT_EQ(request->valueForHTTPHeaderField("Content-Type"), "text/plain, charset=utf-8");
    request->setValue("application/json", "content-type");
    EXPECT_EQ(request->valueForHTTPHeaderField("Content-Type"), "application/json");
    EXPECT_EQ(request->allHTTPHeaderFields().size(), 1u);

    request->setHTTPMethod("POST");
    // The length of 3 leaves out the terminating zero of the literal.
    request->setHTTPBody(makeRef<NSData>("a=b", 3));
    EXPECT_EQ(request->HTTPMethod(), "POST");
    EXPECT_EQ(request->HTTPBody()->stringView(), "a=b");
}

}
