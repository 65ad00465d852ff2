// Reading a request head: the path, the query parameters, the body length.
#include "triggers/WebRequest.h"
#include <gtest/gtest.h>

namespace {
WebRequest parsed(const QByteArray &line)
{
    const std::optional<WebRequest> request = WebRequest::parse(line + "\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(request.has_value()) << line.toStdString();
    return request.value_or(WebRequest{});
}
} // namespace

TEST(WebRequest, PathsAreDecodedOnceAndNormalised)
{
    const struct {
        QByteArray line;
        QString path;
    } cases[] = {
        {"GET / HTTP/1.1", QStringLiteral("/")},
        {"GET //sub//page.htm HTTP/1.1", QStringLiteral("/sub/page.htm")},
        {"GET /sub/ HTTP/1.1", QStringLiteral("/sub")},
        {"GET /my%20file+x.htm HTTP/1.1", QStringLiteral("/my file x.htm")},
        {"GET /%2541 HTTP/1.1", QStringLiteral("/%41")},
        {"GET /%zz%4 HTTP/1.1", QStringLiteral("/%zz%4")},
        {"GET /a%3Fb?c=d HTTP/1.1", QStringLiteral("/a?b")},
        {"GET /a\\b HTTP/1.0", QStringLiteral("/a/b")},
        {"GET /caf%C3%A9 HTTP/1.1", QStringLiteral("/café")},
        {"get /x   HTTP/1.1", QStringLiteral("/x")},
        {"GET /no-protocol", QStringLiteral("/no-protocol")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parsed(c.line).path, c.path) << c.line.toStdString();
    EXPECT_EQ(parsed("get /x HTTP/1.1").method, QByteArray("GET"));
    EXPECT_TRUE(parsed("HEAD / HTTP/1.1").isHead());
}

TEST(WebRequest, QueryIsSplitBeforeDecoding)
{
    const WebRequest r = parsed("GET /CGI/BUTTONCLICK.ASP?PageID=2&pageid=1&ButtonID=a%26b%3Dc&x&Note=%2541+z HTTP/1.1");
    EXPECT_EQ(r.parameter(QStringLiteral("PAGEID")), QStringLiteral("1"));
    EXPECT_EQ(r.parameter(QStringLiteral("pageId")), QStringLiteral("1"));
    EXPECT_EQ(r.parameter(QStringLiteral("ButtonID")), QStringLiteral("a&b=c"));
    EXPECT_EQ(r.parameter(QStringLiteral("note")), QStringLiteral("%41 z"));
    EXPECT_EQ(r.parameter(QStringLiteral("ButtonAction")), QString());
    ASSERT_EQ(r.parameters.size(), 3);
    EXPECT_EQ(r.parameters[0].first, QStringLiteral("PAGEID"));
}

TEST(WebRequest, UnreadableRequestLines)
{
    for (const QByteArray &head : {QByteArray("GET\r\n\r\n"), QByteArray("\r\n\r\n"), QByteArray(" / HTTP/1.1\r\n\r\n"),
                                  QByteArray("GET relative HTTP/1.1\r\n\r\n"), QByteArray("GET  HTTP/1.1\r\n\r\n")})
        EXPECT_FALSE(WebRequest::parse(head).has_value()) << head.toStdString();
}

TEST(WebRequest, BodyLength)
{
    const struct {
        QByteArray fields;
        std::optional<qint64> length;
    } cases[] = {
        {"", 0},
        {"content-LENGTH:  12 \r\n", 12},
        {"Content-Length: 7\r\nContent-Length: 7\r\n", 7},
        {"Content-Length: -1\r\n", std::nullopt},
        {"Content-Length: lots\r\n", std::nullopt},
        // Where the body ends is not known: nothing after it may be read as a request.
        {"Content-Length: 5\r\nContent-Length: 0\r\n", std::nullopt},
        {"Transfer-Encoding: chunked\r\n", std::nullopt},
        {"transfer-encoding:chunked\r\nContent-Length: 3\r\n", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WebRequest::bodyLength("POST / HTTP/1.1\r\n" + c.fields + "\r\n"), c.length) << c.fields.toStdString();
}

TEST(WebRequest, HeadsEndAtTheFirstBlankLineWhateverTheLineEnds)
{
    const struct {
        QByteArray buffer;
        qsizetype end;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: x\r\n\r\nNEXT", 27},
        {"GET / HTTP/1.1\nHost: x\n\nNEXT", 24},
        {"GET / HTTP/1.1\nHost: x\r\n\nNEXT", 25},
        {"GET / HTTP/1.1\r\nHost: x\n\r\nNEXT", 26},
        {"GET / HTTP/1.1\r\nHost: x\r\n", -1},
        {"GET / HTTP/1.1\r\nHost: x\r\n\r", -1},
        {"GET / HTTP/1.1\r\r\n", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WebRequest::headEnd(c.buffer), c.end) << c.buffer.toStdString();

    const std::optional<WebRequest> bare = WebRequest::parse("GET /remote.css?a=1 HTTP/1.1\nHost: 10.0.0.2:8080\nX: y\n\n");
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->path, QStringLiteral("/remote.css"));
    EXPECT_EQ(bare->parameter(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(bare->field("HOST"), QByteArray("10.0.0.2:8080"));
    EXPECT_EQ(bare->field("x"), QByteArray("y"));
}

TEST(WebRequest, APageOfAnotherSiteIsToldApart)
{
    const struct {
        QByteArray fields;
        bool another;
    } cases[] = {
        {"Host: 10.0.0.2:8080\r\n", false},
        {"Host: 10.0.0.2:8080\r\nReferer: http://10.0.0.2:8080/\r\n", false},
        {"Host: 10.0.0.2:8080\r\nOrigin: http://10.0.0.2:8080\r\n", false},
        {"Host: Console.Local\r\nOrigin: http://console.local:80\r\nReferer: http://console.local/Index.htm\r\n", false},
        {"Host: 10.0.0.2:8080\r\nSec-Fetch-Site: same-origin\r\n", false},
        {"Host: 10.0.0.2:8080\r\nSec-Fetch-Site: none\r\n", false},
        {"Host: 10.0.0.2:8080\r\nOrigin: http://evil.example\r\n", true},
        {"Host: 10.0.0.2:8080\r\nReferer: https://evil.example/page?x=http://10.0.0.2:8080/\r\n", true},
        {"Host: 10.0.0.2:8080\r\nReferer: http://10.0.0.2:8081/\r\n", true},
        {"Host: 10.0.0.2:8080\r\nReferer: http://10.0.0.2:8080@evil.example/\r\n", true},
        {"Host: 10.0.0.2:8080\r\nOrigin: null\r\n", true},
        {"Host: 10.0.0.2:8080\r\nSec-Fetch-Site: cross-site\r\n", true},
        {"Host: 10.0.0.2:8080\r\nSec-Fetch-Site: same-site\r\n", true},
        {"Origin: http://10.0.0.2:8080\r\n", true}, // no Host to be the same as
    };
    for (const auto &c : cases) {
        const std::optional<WebRequest> r = WebRequest::parse("GET /CGI/BUTTONCLICK.ASP HTTP/1.1\r\n" + c.fields + "\r\n");
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->fromAnotherSite(), c.another) << c.fields.toStdString();
    }
}
