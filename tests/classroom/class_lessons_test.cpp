// The class's lessons on the desktop: taken from the server into one file
// replaced whole, and listed by the history module after the pupil's own.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <thread>

#include "history/class_lessons.h"
#include "platform/results.h"
#include "platform/results_queue.h"
#include "tests/history/history_run.h"

namespace {

using history::lesson_set;
using namespace history_test;

// Six lessons of two pages each.
lesson_set six_lessons()
{
    lesson_set files;
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < 6; ++i) {
        std::string name = "cls" + std::to_string(i);
        entries.push_back({"]vs " + std::to_string(i), name});
        files.push_back({name + ".hdr", header_file({"hgHsf,u", "hgehkd"}, {{490, 102}, {-1, 5}})});
        files.push_back({name + ".bdy", numbered_body(2, 2)});
    }
    files.insert(files.begin(), {"lesson.sav", catalogue_file(entries)});
    return files;
}

TEST(ClassLessons, TheContainerIsTakenWholeOrNotAtAll)
{
    lesson_set files = six_lessons(), back;
    std::string c = pc::class_lessons_container(files, 7);
    long version = 0;
    ASSERT_TRUE(history::parse_class_lessons(c, back, &version));
    EXPECT_EQ(back, files);
    EXPECT_EQ(version, 7);
    std::string renamed = pc::class_lessons_container({{"../x.hdr", "a"}}, 1);
    std::string other = pc::class_lessons_container({{"notes.txt", "a"}}, 1);
    std::string twice = pc::class_lessons_container({{"a.hdr", "1"}, {"a.hdr", "2"}}, 1);
    for (const std::string& bad : {c.substr(0, c.size() - 1), c.substr(0, c.size() / 2), c + "x", renamed, other, twice,
                                   std::string("TELLORA-CLASS-LESSONS 2 1 0\n")}) {
        back = {{"kept", "?"}};
        EXPECT_FALSE(history::parse_class_lessons(bad, back)) << bad.substr(0, 60);
        EXPECT_TRUE(back.empty());
    }
}

// 1 own lesson and 6 of the class make 7 entries, in two columns; the
// class's fourth (row 3 of the right column) opens its own page list.
TEST(ClassLessons, HistoryListsThemAfterThePupilsOwn)
{
    harness::options o = history_options();
    o.files["mine.hdr"] = header_file({"hgHsf,u"}, {{490, 102}});
    o.files["mine.bdy"] = numbered_body(1, 2);
    o.files["lesson.sav"] = catalogue_file({{"]vsd", "mine"}});
    o.files["class.les"] = pc::class_lessons_container(six_lessons(), 3);
    harness::run r("history", {}, o);
    ASSERT_TRUE(to_lessons(r));
    ASSERT_TRUE(press(r, {"Up", "Enter"}));
    EXPECT_EQ(r.pixel(0, 320, 250), 15) << "seven entries: two columns";
    harness::test_shot(r, "class-lessons-list.png");
    ASSERT_TRUE(press(r, {"Up", "Enter"}));
    EXPECT_EQ(r.pixel(0, 320, 250), 0) << "the class lesson's three entries, in one column";
    EXPECT_TRUE(row_inverted(r, 192, 186)) << "its page list, not the catalogue with a notice";
}

// The server's call, as the class's server answers it, from a stand-in on
// loopback: the set is written whole, a 304 or a malformed answer keeps the
// set taken before, and an empty set removes it.
TEST(ClassLessons, TakenFromTheServerIntoOneFile)
{
    httplib::Server server;
    std::string body;
    int status = 200;
    std::string if_none_match;
    server.Get(R"(/api/v1/classes/([A-Za-z0-9]+)/lessons)", [&](const httplib::Request& req, httplib::Response& res) {
        if_none_match = req.get_header_value("If-None-Match");
        res.status = status;
        res.set_content(body, "application/json");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread t([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto dir = std::filesystem::temp_directory_path() / ("tellora-class-lessons-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto home = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    ::setenv("TELLORA_CLASSROOM", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);
    ::setenv("TELLORA_CLASS_CODE", "K7QM-2XPA", 1);
    ::setenv("TELLORA_PUPIL", "12", 1);

    // "lesson.sav" holds "1": "MQ==" in base64; "a.hdr" holds "ab": "YWI=".
    body = R"({"version": 4, "files": [{"name": "lesson.sav", "data": "MQ=="}, {"name": "a.hdr", "data": "YWI="}]})";
    pc::take_class_lessons();
    lesson_set got;
    long version = 0;
    ASSERT_TRUE(history::parse_class_lessons(harness::read_file("class.les"), got, &version));
    EXPECT_EQ(version, 4);
    EXPECT_EQ(got, (lesson_set{{"lesson.sav", "1"}, {"a.hdr", "ab"}}));
    std::string kept = harness::read_file("class.les");
    for (const char* bad : {R"({"version": 5, "files": [{"name": "../a.hdr", "data": "YWI="}]})",
                            R"({"version": 5, "files": [{"name": "a.hdr", "data": "Y!I="}]})", "not json"}) {
        body = bad;
        pc::take_class_lessons();
        EXPECT_EQ(harness::read_file("class.les"), kept) << bad;
    }
    EXPECT_EQ(if_none_match, "\"lessons-4\"");
    status = 304;
    body = "";
    pc::take_class_lessons();
    EXPECT_EQ(harness::read_file("class.les"), kept);
    status = 200;
    body = R"({"version": 6, "files": []})";
    pc::take_class_lessons();
    EXPECT_FALSE(std::filesystem::exists("class.les"));

    for (const char* v : {"TELLORA_CLASSROOM", "TELLORA_CLASS_CODE", "TELLORA_PUPIL"}) ::unsetenv(v);
    std::filesystem::current_path(home);
    std::filesystem::remove_all(dir);
    server.stop();
    t.join();
}

} // namespace
