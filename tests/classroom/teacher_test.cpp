// The teacher's side over HTTP: the password, the session's cookie, the
// CSRF token of every change, the limit of login attempts, each teacher's
// own classes, and every typed name shown escaped.
#include "classroom/html.h"
#include "fixture.h"

using namespace classroom_test;

namespace {

constexpr const char* password = "correct horse battery";

class Teacher : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        store->set_password(classroom::teacher_login, classroom::hash_password(password), false);
        client->set_follow_location(false);
    }
    httplib::Result login(const std::string& pw)
    {
        return client->Post("/teacher/login", httplib::Params{{"password", pw}});
    }
    // Logs in; returns the cookie header and the page's CSRF token.
    std::pair<std::string, std::string> session()
    {
        auto res = login(password);
        EXPECT_EQ(res->status, 303);
        std::string set = res->get_header_value("Set-Cookie");
        std::string cookie = set.substr(0, set.find(';'));
        auto page = client->Get("/teacher/", httplib::Headers{{"Cookie", cookie}});
        const std::string mark = "name=\"csrf\" value=\"";
        auto at = page->body.find(mark);
        EXPECT_NE(at, std::string::npos);
        return {cookie, page->body.substr(at + mark.size(), 64)};
    }
    httplib::Result change(const std::string& path, const std::string& cookie, httplib::Params form,
                           const std::string& origin = "")
    {
        httplib::Headers h{{"Cookie", cookie}};
        if (!origin.empty()) h.emplace("Origin", origin);
        return client->Post(path, h, form);
    }
};

TEST_F(Teacher, WithoutAPasswordLoginsAreRefusedAndThePageSaysHowToSetOne)
{
    store->set_password(classroom::teacher_login, "", false);
    auto page = client->Get("/teacher/login");
    EXPECT_NE(page->body.find("tellora-classroom set-password"), std::string::npos);
    for (const char* pw : {"", "anything at all"}) {
        auto res = login(pw);
        EXPECT_EQ(res->status, 403);
        EXPECT_TRUE(res->get_header_value("Set-Cookie").empty());
        EXPECT_NE(res->body.find("tellora-classroom set-password"), std::string::npos);
    }
}

TEST_F(Teacher, EveryPageNeedsTheSessionsCookieWhichIsHttpOnlyAndStrict)
{
    int64_t c = service->create_class(teacher, "أ");
    std::string base = "/teacher/classes/" + std::to_string(c);
    for (const std::string& path : {std::string("/teacher/"), base, base + "/results", base + "/results.csv",
                                    base + "/questions", base + "/report"}) {
        auto res = client->Get(path);
        EXPECT_EQ(res->status, 303) << path;
        EXPECT_EQ(res->get_header_value("Location"), "/teacher/login") << path;
        res = client->Get(path, httplib::Headers{{"Cookie", "tellora_teacher=" + std::string(64, 'a')}});
        EXPECT_EQ(res->status, 303) << path << " with a made-up token";
    }
    EXPECT_EQ(client->Post("/teacher/classes", httplib::Params{{"name", "x"}})->status, 403);

    auto res = login(password);
    ASSERT_EQ(res->status, 303);
    std::string set = res->get_header_value("Set-Cookie");
    EXPECT_NE(set.find("; HttpOnly"), std::string::npos) << set;
    EXPECT_NE(set.find("; SameSite=Strict"), std::string::npos) << set;
    EXPECT_EQ(set.find("Secure"), std::string::npos) << "no Secure over http: " << set;
    std::string token = set.substr(set.find('=') + 1, 64);
    // The store keeps a digest of the token, not the token.
    EXPECT_FALSE(store->find_session(token, now));
    EXPECT_TRUE(store->find_session(classroom::token_digest(token), now));
    auto page = client->Get(base, httplib::Headers{{"Cookie", set.substr(0, set.find(';'))}});
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<html lang=\"ar\" dir=\"rtl\">"), std::string::npos);
    EXPECT_NE(page->get_header_value("Content-Security-Policy").find("script-src 'self'"), std::string::npos);

    // The session ends with its time, and at logout.
    now += classroom::Service::session_length + 1;
    EXPECT_EQ(client->Get(base, httplib::Headers{{"Cookie", set.substr(0, set.find(';'))}})->status, 303);
}

TEST_F(Teacher, AChangeNeedsThisSessionsTokenAndAPageOfThisServer)
{
    auto [cookie, csrf] = session();
    auto [other_cookie, other_csrf] = session();
    ASSERT_NE(csrf, other_csrf);
    std::string self = "http://127.0.0.1:" + std::to_string(port);
    const std::pair<httplib::Params, std::string> refused[] = {
        {{{"name", "لا"}}, ""},                                    // no token
        {{{"name", "لا"}, {"csrf", ""}}, ""},                      // empty
        {{{"name", "لا"}, {"csrf", csrf.substr(1)}}, ""},          // cut short
        {{{"name", "لا"}, {"csrf", other_csrf}}, ""},              // another session's
        {{{"name", "لا"}, {"csrf", csrf}}, "http://evil.example"}, // another site's page
    };
    for (const auto& [form, origin] : refused) EXPECT_EQ(change("/teacher/classes", cookie, form, origin)->status, 403);
    EXPECT_TRUE(store->classes(teacher).empty());
    auto res = change("/teacher/classes", cookie, {{"name", "نعم"}, {"csrf", csrf}}, self);
    EXPECT_EQ(res->status, 303);
    ASSERT_EQ(store->classes(teacher).size(), 1u);

    // Logging out ends the session on the server, not only in the browser.
    EXPECT_EQ(change("/teacher/logout", cookie, {{"csrf", csrf}})->status, 303);
    EXPECT_EQ(change("/teacher/classes", cookie, {{"name", "بعد"}, {"csrf", csrf}})->status, 403);
    EXPECT_EQ(store->classes(teacher).size(), 1u);
}

TEST_F(Teacher, WrongPasswordsAreLimitedPerClientAndForAll)
{
    for (int i = 0; i < classroom::Service::max_failures_per_client; ++i) EXPECT_EQ(login("guess")->status, 403);
    // Now even the right password waits for the window to pass.
    auto res = login(password);
    EXPECT_EQ(res->status, 429);
    EXPECT_TRUE(res->get_header_value("Set-Cookie").empty());
    now += classroom::Service::failure_window + 1;
    EXPECT_EQ(login(password)->status, 303);

    // Failures from many addresses count together too (a second server on
    // the same database sees the same count).
    for (int i = 0; i < classroom::Service::max_failures_overall; ++i) store->add_login_failure("all", now);
    EXPECT_EQ(login(password)->status, 429);
}

TEST_F(Teacher, AnotherTeachersClassIsNotFound)
{
    int64_t other = store->set_password("other", classroom::hash_password("another one's secret"), false);
    int64_t theirs = service->create_class(other, "صفهم");
    int64_t pupil = service->add_pupil(other, theirs, "هند");
    auto [cookie, csrf] = session();
    std::string base = "/teacher/classes/" + std::to_string(theirs);
    for (const std::string& path :
         {base, base + "/results", base + "/results.csv", base + "/questions", base + "/report",
          base + "/pupils/" + std::to_string(pupil), base + "/pupils/" + std::to_string(pupil) + "/remove"})
        EXPECT_EQ(client->Get(path, httplib::Headers{{"Cookie", cookie}})->status, 404) << path;
    for (const std::string& path :
         {base + "/rename", base + "/code", base + "/pupils", base + "/pupils/" + std::to_string(pupil) + "/remove"})
        EXPECT_EQ(change(path, cookie, {{"name", "x"}, {"csrf", csrf}})->status, 404) << path;
    EXPECT_EQ(store->class_of_teacher(other, theirs)->name, "صفهم");
    EXPECT_EQ(store->pupils(theirs).size(), 1u);
}

// Removing a pupil takes the class page's link, then the button of a page
// that says what removing means; the pupil stays until that button.
TEST_F(Teacher, RemovingAPupilIsAskedOnAPageOfItsOwn)
{
    int64_t c = service->create_class(teacher, "الخامس");
    int64_t sara = service->add_pupil(teacher, c, "سارة");
    auto [cookie, csrf] = session();
    std::string base = "/teacher/classes/" + std::to_string(c);
    std::string remove = base + "/pupils/" + std::to_string(sara) + "/remove";
    auto get = [&, cookie = cookie](const std::string& path) {
        return client->Get(path, httplib::Headers{{"Cookie", cookie}});
    };
    auto klass = get(base);
    ASSERT_EQ(klass->status, 200);
    EXPECT_NE(klass->body.find("<a href=\"" + remove + "\">احذف من الصف</a>"), std::string::npos);
    EXPECT_EQ(klass->body.find("action=\"" + remove + "\""), std::string::npos) << "the class page removes at once";

    auto ask = get(remove);
    ASSERT_EQ(ask->status, 200);
    EXPECT_NE(ask->body.find("الصف: <bdi>الخامس</bdi>"), std::string::npos);
    EXPECT_NE(ask->body.find("هل تريد حذف <bdi>سارة</bdi> من الصف؟"), std::string::npos);
    EXPECT_NE(ask->body.find("action=\"" + remove + "\""), std::string::npos);
    EXPECT_NE(ask->body.find("name=\"csrf\" value=\"" + csrf + "\""), std::string::npos);
    EXPECT_NE(ask->body.find("<a href=\"" + base + "\">لا، عُد إلى الصف</a>"), std::string::npos);
    EXPECT_EQ(store->pupils(c).size(), 1u) << "asking removed the pupil";

    auto done = change(remove, cookie, {{"csrf", csrf}});
    EXPECT_EQ(done->status, 303);
    EXPECT_TRUE(store->pupils(c).empty());
    EXPECT_EQ(get(remove)->status, 404) << "a removed pupil is asked about again";
}

TEST_F(Teacher, TypedNamesAreShownEscapedOnEveryPage)
{
    const std::string hostile[] = {"<script>alert(1)</script>", "\"><img src=x onerror=alert(2)>", "'><svg onload=x>"};
    int64_t c = service->create_class(teacher, hostile[0]);
    std::vector<int64_t> ids;
    for (const auto& n : hostile) ids.push_back(service->add_pupil(teacher, c, n));
    std::string code = store->class_of_teacher(teacher, c)->code;
    json record = quiz_record("hostile-quiz-1", code, ids[1]);
    record["grade"] = hostile[2];
    record["bank"] = hostile[1];
    record["questions"][0]["question"] = hostile[0];
    record["questions"][0]["choices"][1] = hostile[1];
    auto posted = post(record);
    ASSERT_EQ(posted->status, 200);
    int64_t result = json::parse(posted->body)["result"];

    auto [cookie, csrf] = session();
    std::string base = "/teacher/classes/" + std::to_string(c);
    std::string pupil = base + "/pupils/" + std::to_string(ids[1]);
    for (const std::string& path :
         {std::string("/teacher/"), base, base + "/results", base + "/results/" + std::to_string(result),
          base + "/questions", pupil, pupil + "/report", base + "/report", pupil + "/remove"}) {
        auto res = client->Get(path, httplib::Headers{{"Cookie", cookie}});
        ASSERT_EQ(res->status, 200) << path;
        for (const auto& n : hostile) EXPECT_EQ(res->body.find(n), std::string::npos) << path << " shows " << n;
        EXPECT_EQ(res->body.find("<img"), std::string::npos) << path;
        EXPECT_EQ(res->body.find("<svg onload"), std::string::npos) << path;
        EXPECT_EQ(res->body.find("<script>"), std::string::npos) << path;
    }
    auto page = client->Get(base + "/results/" + std::to_string(result), httplib::Headers{{"Cookie", cookie}});
    EXPECT_NE(page->body.find(classroom::escape(hostile[0])), std::string::npos);
    EXPECT_NE(page->body.find("&quot;&gt;&lt;img src=x onerror=alert(2)&gt;"), std::string::npos);
    // A pupil's name keeps its own direction in the Arabic page.
    EXPECT_NE(page->body.find("<bdi>" + classroom::escape(hostile[1]) + "</bdi>"), std::string::npos);

    // The CSV holds the texts as typed, quoted, and a cell a spreadsheet
    // would take for a formula is not one.
    int64_t formula = service->add_pupil(teacher, c, "=HYPERLINK(\"http://x\")");
    ASSERT_EQ(post(quiz_record("formula-quiz-1", code, formula))->status, 200);
    auto csv = client->Get(base + "/results.csv", httplib::Headers{{"Cookie", cookie}});
    EXPECT_EQ(csv->body.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_NE(csv->body.find("\"\"\"><img src=x onerror=alert(2)>\""), std::string::npos);
    EXPECT_NE(csv->body.find("\"'=HYPERLINK(\"\"http://x\"\")\""), std::string::npos) << csv->body;
}

} // namespace

namespace {

TEST_F(Teacher, OverHttpsTheCookieIsSecureToo)
{
    std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -keyout " + key +
                          " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "openssl (Debian package openssl) made no certificate";
    stop_server();
    classroom::ServerOptions options;
    options.cert = cert;
    options.key = key;
    start_server(options);
    httplib::SSLClient tls("127.0.0.1", port);
    tls.enable_server_certificate_verification(false);
    auto res = tls.Post("/teacher/login", httplib::Headers{{"Origin", "https://127.0.0.1:" + std::to_string(port)}},
                        httplib::Params{{"password", password}});
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 303);
    std::string set = res->get_header_value("Set-Cookie");
    EXPECT_NE(set.find("; Secure"), std::string::npos) << set;
    EXPECT_NE(set.find("; HttpOnly"), std::string::npos) << set;
    // The same pupils' API, over https.
    EXPECT_EQ(tls.Get("/api/v1/status")->status, 200);
    // And plain http is not answered on that port.
    EXPECT_FALSE(client->Get("/api/v1/status"));
}

} // namespace
