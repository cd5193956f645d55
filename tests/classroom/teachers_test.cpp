// Several teachers on one server: the administrator makes their accounts,
// each sees and changes only their own classes; and the lessons a teacher
// publishes to a class, read by the pupils' devices as one versioned set.
#include "classroom/lessons_file.h"
#include "fixture.h"

#include <sodium.h>

#include <atomic>

using namespace classroom_test;

namespace {

// An export of the lesson editor holding these files.
std::string export_of(const std::vector<std::pair<std::string, std::string>>& files)
{
    std::string out = "TELLORA-LESSONS 1\n";
    uint32_t sum = 0;
    for (const auto& [name, bytes] : files) {
        out += "FILE " + name + " " + std::to_string(bytes.size()) + "\n" + bytes + "\n";
        for (unsigned char b : bytes) sum += b;
    }
    return out + "END " + std::to_string(files.size()) + " " + std::to_string(sum) + "\n";
}

std::string unbase64(const std::string& b64)
{
    std::string out(b64.size(), '\0');
    size_t len = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), b64.data(), b64.size(), nullptr,
                          &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return "(not base64)";
    out.resize(len);
    return out;
}

class Teachers : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        client->set_follow_location(false);
        admin = store->set_password("admin", classroom::hash_password("the admin's secret"), true);
    }
    struct Login {
        httplib::Headers cookie;
        std::string csrf;
    };
    Login login(const std::string& name, const std::string& pw)
    {
        auto res = client->Post("/teacher/login", httplib::Params{{"login", name}, {"password", pw}});
        EXPECT_EQ(res->status, 303) << name;
        std::string set = res->get_header_value("Set-Cookie");
        Login l{{{"Cookie", set.substr(0, set.find(';'))}}, ""};
        auto home = client->Get("/teacher/", l.cookie);
        const std::string mark = "name=\"csrf\" value=\"";
        auto at = home->body.find(mark);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) l.csrf = home->body.substr(at + mark.size(), 64);
        return l;
    }
    using ServerFixture::post;
    httplib::Result post(const Login& l, const std::string& path, httplib::Params form)
    {
        form.emplace("csrf", l.csrf);
        return client->Post(path, l.cookie, form);
    }
    httplib::Result upload(const Login& l, int64_t class_id, const std::string& file)
    {
        httplib::MultipartFormDataItems items{{"csrf", l.csrf, "", ""},
                                              {"file", file, "tellora-lessons.tlx", "application/octet-stream"}};
        return client->Post("/teacher/classes/" + std::to_string(class_id) + "/lessons", l.cookie, items);
    }
    json lessons(const std::string& code)
    {
        auto res = client->Get("/api/v1/classes/" + code + "/lessons");
        EXPECT_EQ(res->status, 200) << res->body;
        return json::parse(res->body);
    }
    int64_t admin = 0;
};

TEST_F(Teachers, TheAdministratorMakesTeachersWhoLogInWithTheirOwnName)
{
    Login a = login("admin", "the admin's secret");
    auto made = post(a, "/teacher/admin/teachers", {{"login", "Huda.K"}, {"password", "huda's password"}});
    EXPECT_EQ(made->status, 303) << made->body;
    ASSERT_TRUE(store->teacher_by_login("huda.k")); // logins are kept in lower case
    EXPECT_FALSE(store->teacher_by_login("huda.k")->admin);
    EXPECT_NE(client->Get("/teacher/admin", a.cookie)->body.find("huda.k"), std::string::npos);
    // Behind a balancer that serves https, the page's origin is https.
    httplib::Headers proxied = a.cookie;
    proxied.emplace("Origin", "https://127.0.0.1:" + std::to_string(port));
    auto via = client->Post("/teacher/admin/teachers", proxied,
                            httplib::Params{{"csrf", a.csrf}, {"login", "omar"}, {"password", "omar's password"}});
    EXPECT_EQ(via->status, 303);

    // The same through the JSON calls, the token in a header.
    httplib::Headers h = a.cookie;
    h.emplace("X-CSRF-Token", a.csrf);
    auto res = client->Post("/teacher/api/teachers", h, R"({"login":"sami","password":"sami's password"})",
                            "application/json");
    EXPECT_EQ(res->status, 201) << res->body;
    struct Bad {
        std::string body;
        int status;
    };
    for (const Bad& bad : {Bad{R"({"login":"sami","password":"another password"})", 409},
                           Bad{R"({"login":"<b>x","password":"a good password"})", 400},
                           Bad{R"({"login":"short","password":"short"})", 400}, Bad{R"(["sami"])", 400}}) {
        auto r = client->Post("/teacher/api/teachers", h, bad.body, "application/json");
        EXPECT_EQ(r->status, bad.status) << bad.body;
    }
    auto without = client->Post("/teacher/api/teachers", a.cookie, R"({"login":"rana","password":"rana's password"})",
                                "application/json");
    EXPECT_EQ(without->status, 403);
    EXPECT_FALSE(store->teacher_by_login("rana"));

    // A teacher is no administrator: neither the page nor the calls.
    Login t = login("sami", "sami's password");
    EXPECT_EQ(client->Get("/teacher/admin", t.cookie)->status, 403);
    EXPECT_EQ(client->Get("/teacher/api/teachers", t.cookie)->status, 403);
    EXPECT_EQ(post(t, "/teacher/admin/teachers", {{"login", "rana"}, {"password", "rana's password"}})->status, 403);
    EXPECT_FALSE(store->teacher_by_login("rana"));
    // A wrong password and an unknown login get the same answer.
    for (const auto& [name, pw] : {std::pair{"sami", "wrong password"}, std::pair{"nobody", "sami's password"}})
        EXPECT_EQ(client->Post("/teacher/login", httplib::Params{{"login", name}, {"password", pw}})->status, 403);
}

TEST_F(Teachers, EveryCallWithAnotherTeachersClassIsRefusedAndChangesNothing)
{
    int64_t mine_t = service->create_teacher(admin, "mona", "mona's password");
    int64_t theirs_t = service->create_teacher(admin, "karim", "karim's password");
    int64_t mine = service->create_class(mine_t, "صفي");
    int64_t theirs = service->create_class(theirs_t, "صفهم");
    int64_t pupil = service->add_pupil(theirs_t, theirs, "هند");
    std::string code = store->class_of_teacher(theirs_t, theirs)->code;
    ASSERT_EQ(post(quiz_record("their-result-1", code, pupil))->status, 200);
    auto result = store->results(theirs, 0, classroom::Period{}, 0, 0).at(0).id;
    service->publish_lessons(theirs_t, theirs, export_of({{"lesson.sav", "1"}}));
    auto before = [&] {
        auto c = store->class_of_teacher(theirs_t, theirs);
        return std::tuple(c->name, c->code, store->pupils(theirs).size(),
                          store->count_results(theirs, 0, classroom::Period{}), store->lessons(theirs)->version);
    };
    auto was = before();

    Login me = login("mona", "mona's password");
    std::string base = "/teacher/classes/" + std::to_string(theirs), p = "/pupils/" + std::to_string(pupil);
    for (const std::string& path :
         {base, base + "/results", base + "/results/" + std::to_string(result), base + "/results.csv",
          base + "/questions", base + "/report", base + p, base + p + "/report"}) {
        auto res = client->Get(path, me.cookie);
        EXPECT_TRUE(res->status == 403 || res->status == 404) << path << ": " << res->status;
    }
    for (const std::string& path : {base + "/rename", base + "/code", base + "/pupils", base + p + "/remove"}) {
        auto res = post(me, path, {{"name", "x"}});
        EXPECT_TRUE(res->status == 403 || res->status == 404) << path << ": " << res->status;
    }
    auto res = upload(me, theirs, export_of({{"lesson.sav", "2"}}));
    EXPECT_TRUE(res->status == 403 || res->status == 404) << "lessons: " << res->status;
    EXPECT_EQ(before(), was);
    // Their class is not among mine, and my own class is mine.
    auto listed = client->Get("/teacher/", me.cookie)->body;
    EXPECT_EQ(listed.find("صفهم"), std::string::npos);
    EXPECT_NE(listed.find("صفي"), std::string::npos);
    EXPECT_EQ(client->Get("/teacher/classes/" + std::to_string(mine), me.cookie)->status, 200);
}

TEST(LessonsExport, IsReadWithEveryCheckOfTheWebEditionsReader)
{
    std::string binary("\n\0\xff\x01 FILE x 1\n", 13);
    auto files =
        classroom::read_lessons_export(export_of({{"lesson.sav", "2"}, {"rome.hdr", " 1 "}, {"rome.bdy", binary}}));
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[2].name, "rome.bdy");
    EXPECT_EQ(files[2].bytes, binary);
    EXPECT_TRUE(classroom::read_lessons_export(export_of({})).empty());
    // Version 2, as the editor's page writes it: the SHA-256 of all before
    // the END line (this digest made apart from the code under test).
    const std::string v2 = "TELLORA-LESSONS 2\nFILE a.hdr 2\nxy\n";
    const std::string v2_digest = "ca0af3f4b36cb4117a0564da6218f182425dbac5db23bfe7c9610d5e6652b80a";
    auto v2_files = classroom::read_lessons_export(v2 + "END 1 " + v2_digest + "\n");
    ASSERT_EQ(v2_files.size(), 1u);
    EXPECT_EQ(v2_files[0].bytes, "xy");

    std::string good = export_of({{"a.hdr", "xy"}});
    struct Bad {
        std::string what, bytes;
    };
    std::vector<Bad> bads = {
        {"another file", "PK\x03\x04"},
        {"another version", "TELLORA-LESSONS 3\nEND 0 0\n"},
        {"version 2 with a sum for its check", "TELLORA-LESSONS 2\nFILE a.hdr 2\nxy\nEND 1 241\n"},
        {"version 2, one digit of its digest changed",
         v2 + "END 1 da0af3f4b36cb4117a0564da6218f182425dbac5db23bfe7c9610d5e6652b80a\n"},
        {"version 2, its digest in capitals",
         v2 + "END 1 CA0AF3F4B36CB4117A0564DA6218F182425DBAC5DB23BFE7C9610D5E6652B80A\n"},
        {"version 2, a lesson renamed", "TELLORA-LESSONS 2\nFILE b.hdr 2\nxy\nEND 1 " + v2_digest + "\n"},
        {"a name in capitals no program opens", export_of({{"ROME.HDR", "x"}})},
        {"the catalogue in capitals", export_of({{"LESSON.SAV", "1"}})},
        {"an extension in capitals", export_of({{"Les.Bdy", "x"}})},
        {"a size with a leading zero", "TELLORA-LESSONS 1\nFILE a.hdr 02\nxy\nEND 1 241\n"},
        {"cut in the header", "TELLORA-LESSONS 1"},
        {"no end", "TELLORA-LESSONS 1\nFILE a.hdr 2\nxy\n"},
        {"cut inside a file", good.substr(0, 30)},
        {"size beyond the end", "TELLORA-LESSONS 1\nFILE a.hdr 99\nxy\nEND 1 241\n"},
        {"size not a number", "TELLORA-LESSONS 1\nFILE a.hdr 2x\nxy\nEND 1 241\n"},
        {"size of 11 digits", "TELLORA-LESSONS 1\nFILE a.hdr 00000000002\nxy\nEND 1 241\n"},
        {"name of 9 letters", export_of({{"abcdefghi.hdr", "x"}})},
        {"a folder in the name", export_of({{"../a.hdr", "x"}})},
        {"another extension", export_of({{"a.txt", "x"}})},
        {"no name", export_of({{".bdy", "x"}})},
        {"a catalogue of another name", export_of({{"lessons.sav", "x"}})},
        {"twice, case aside", export_of({{"a.hdr", "x"}, {"A.hdr", "y"}})},
        {"larger than a program reads", export_of({{"a.bdy", std::string(classroom::max_lesson_file_bytes + 1, 'x')}})},
        {"wrong checksum", "TELLORA-LESSONS 1\nFILE a.hdr 2\nxy\nEND 1 240\n"},
        {"wrong count", "TELLORA-LESSONS 1\nFILE a.hdr 2\nxy\nEND 2 241\n"},
        {"bytes after the end", good + "x"},
        {"no newline after a file", "TELLORA-LESSONS 1\nFILE a.hdr 1\nxyEND 1 120\n"},
    };
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 26; ++i) many.push_back({std::string("l").append(std::to_string(i)).append(".hdr"), "x"});
    bads.push_back({"too many files", export_of(many)});
    for (const auto& bad : bads)
        EXPECT_THROW(classroom::read_lessons_export(bad.bytes), classroom::BadInput) << bad.what;
}

TEST_F(Teachers, PublishedLessonsReachThePupilsWholeAndAreReplacedWhole)
{
    std::string code = make_class("الخامس", {"عمر"});
    int64_t class_id = store->class_by_code(code)->id;
    store->set_password(classroom::teacher_login, classroom::hash_password("the teacher's"), false);
    Login t = login("", "the teacher's");
    EXPECT_EQ(lessons(code)["version"], 0);
    EXPECT_TRUE(lessons(code)["files"].empty());

    std::string body("\x01\x02\n\x00\xfe", 5);
    auto res = upload(t, class_id, export_of({{"lesson.sav", "1"}, {"rome.hdr", " 1 "}, {"rome.bdy", body}}));
    EXPECT_EQ(res->status, 303) << res->body;
    json first = lessons(code);
    EXPECT_EQ(first["version"], 1);
    ASSERT_EQ(first["files"].size(), 3u);
    EXPECT_EQ(first["files"][2]["name"], "rome.bdy");
    EXPECT_EQ(unbase64(first["files"][2]["data"]), body);
    EXPECT_NE(client->Get("/teacher/classes/" + std::to_string(class_id), t.cookie)->body.find("rome.bdy"),
              std::string::npos);

    // A damaged file is refused and the set stays; a good one replaces it whole.
    res = upload(t, class_id, export_of({{"lesson.sav", "1"}}).substr(0, 25));
    EXPECT_EQ(res->status, 400);
    EXPECT_EQ(lessons(code)["version"], 1);
    EXPECT_EQ(upload(t, class_id, export_of({{"lesson.sav", "1"}, {"cairo.hdr", " 1 "}}))->status, 303);
    json second = lessons(code);
    EXPECT_EQ(second["version"], 2);
    ASSERT_EQ(second["files"].size(), 2u);
    EXPECT_EQ(second["files"][1]["name"], "cairo.hdr");
    // Unchanged since the device's copy: 304.
    auto again = client->Get("/api/v1/classes/" + code + "/lessons", {{"If-None-Match", "\"lessons-2\""}});
    EXPECT_EQ(again->status, 304);
    EXPECT_EQ(client->Get("/api/v1/classes/ABCD-EFGH/lessons")->status, 404);
}

TEST_F(Teachers, ADeviceReadingWhileLessonsArePublishedSeesOneWholeSet)
{
    std::string code = make_class("الخامس", {"عمر"});
    int64_t class_id = store->class_by_code(code)->id;
    // Odd versions hold two files, even ones three: a read that mixed two
    // publishings would show the other count or another's text.
    auto set_of = [](int64_t version) {
        std::vector<std::pair<std::string, std::string>> files = {{"a.hdr", "v" + std::to_string(version)},
                                                                  {"b.bdy", "v" + std::to_string(version)}};
        if (version % 2 == 0) files.push_back({"c.bdy", "v" + std::to_string(version)});
        return export_of(files);
    };
    std::atomic<bool> done{false};
    std::thread publisher([&] {
        for (int64_t v = 1; v <= 60; ++v) EXPECT_EQ(service->publish_lessons(teacher, class_id, set_of(v)), v);
        done = true;
    });
    int reads = 0;
    httplib::Client reader("127.0.0.1", port);
    while (!done || reads < 5) {
        auto res = reader.Get("/api/v1/classes/" + code + "/lessons");
        ASSERT_EQ(res->status, 200);
        json set = json::parse(res->body);
        int64_t v = set["version"];
        ++reads;
        if (v == 0) continue;
        ASSERT_EQ(set["files"].size(), v % 2 == 0 ? 3u : 2u) << "version " << v;
        for (const auto& f : set["files"])
            ASSERT_EQ(unbase64(f["data"]), std::string("v").append(std::to_string(v))) << "version " << v;
    }
    publisher.join();
}

} // namespace
