// The two question banks: made from their sources byte for byte, decoded
// back, and the tool that refuses what does not fit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tools/banks/bank_source.h"

namespace {

std::string read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string data(const std::string& name) { return std::string(QUIZ_TEST_DATA_DIR) + "/" + name; }

struct compiled {
    std::vector<banks::source_question> questions;
    std::vector<std::string> errors;
};

compiled compile(const std::string& source)
{
    compiled c;
    c.questions = banks::read_source(read(data("banks/" + source)), source, c.errors);
    return c;
}

TEST(Banks, EachBankIsItsSourceCompiled)
{
    for (const char* name : {"landex", "history"}) {
        compiled c = compile(std::string(name) + ".txt");
        EXPECT_TRUE(c.errors.empty()) << c.errors.front();
        std::vector<std::uint8_t> image = banks::bank_image(c.questions);
        std::string shipped = read(data(std::string(name) + ".qes"));
        EXPECT_EQ(std::string(image.begin(), image.end()), shipped) << name << ": run the target bank-data";
    }
}

TEST(Banks, FiftyNineQuestionsWithTheRightOptionSpreadEvenly)
{
    for (const char* name : {"landex", "history"}) {
        compiled c = compile(std::string(name) + ".txt");
        ASSERT_EQ(c.questions.size(), 59u) << name;
        int at[3] = {};
        std::set<std::string> questions;
        for (const banks::source_question& q : c.questions) {
            ++at[q.answer];
            // Three different options; a question asked once per bank (the
            // same words may ask about different countries' options).
            EXPECT_NE(q.options[0], q.options[1]) << q.line;
            EXPECT_NE(q.options[0], q.options[2]) << q.line;
            EXPECT_NE(q.options[1], q.options[2]) << q.line;
            EXPECT_TRUE(questions.insert(q.question + q.options[0] + q.options[1] + q.options[2]).second) << q.line;
            EXPECT_FALSE(q.note.empty()) << name << ":" << q.line << ": every answer says where it is checked";
        }
        std::vector<int> spread(at, at + 3);
        std::sort(spread.begin(), spread.end());
        EXPECT_EQ(spread, (std::vector<int>{19, 20, 20})) << name;
    }
}

TEST(Banks, EveryHistoryAnswerIsQuotedFromItsLesson)
{
    // "lesson NAME: WORDS": the words stand in the lesson's source, the text
    // the history module shows.
    const std::set<std::string> lessons = {"sadrel", "tavorin", "pelu", "ridesk", "vos", "kint", "dulm"};
    for (const banks::source_question& q : compile("history.txt").questions) {
        std::size_t colon = q.note.find(": ");
        ASSERT_TRUE(q.note.rfind("lesson ", 0) == 0 && colon != std::string::npos) << q.line << ": " << q.note;
        std::string lesson = q.note.substr(7, colon - 7);
        ASSERT_TRUE(lessons.count(lesson)) << q.line << ": " << lesson;
        // The no-break spaces that keep names and dates on one line read as spaces.
        const std::string source = read(data("lessons/" + lesson + ".txt")), no_break = "\u00A0";
        std::string text;
        for (std::size_t from = 0;;) {
            std::size_t at = source.find(no_break, from);
            text.append(source, from, at == std::string::npos ? std::string::npos : at - from);
            if (at == std::string::npos) break;
            text += ' ';
            from = at + no_break.size();
        }
        EXPECT_NE(text.find(q.note.substr(colon + 2)), std::string::npos) << q.line << ": " << q.note;
    }
}

TEST(Banks, ABankDecodesToASourceThatCompilesToItAgain)
{
    for (const char* name : {"landex.qes", "history.qes"}) {
        std::string bytes = read(data(name));
        std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
        std::string source = banks::decode_bank(image);
        std::vector<std::string> errors;
        std::vector<banks::source_question> again = banks::read_source(source, name, errors);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(banks::bank_image(again), image) << name;
    }
    // The questions read as their source wrote them.
    compiled c = compile("landex.txt");
    std::vector<std::string> errors;
    std::string bytes = read(data("landex.qes"));
    std::vector<banks::source_question> decoded =
        banks::read_source(banks::decode_bank({bytes.begin(), bytes.end()}), "landex.qes", errors);
    ASSERT_EQ(decoded.size(), c.questions.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        EXPECT_STREQ(decoded[i].record.question, c.questions[i].record.question);
        EXPECT_EQ(decoded[i].answer, c.questions[i].answer);
    }
}

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// bank-tool compile on a source; its messages and exit status.
std::pair<int, std::string> run_tool(const std::string& source, const std::string& out)
{
    std::string path = ::testing::TempDir() + "bank_test_source-" + std::to_string(::getpid()) + ".txt";
    std::ofstream(path, std::ios::binary) << source;
    std::string command = std::string(QUIZ_BANK_TOOL) + " compile " + path + " " + out + " 2>&1";
    std::FILE* p = popen(command.c_str(), "r");
    std::string text;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) text += buf;
    int status = pclose(p);
    std::remove(path.c_str());
    std::string shown = text;
    // Name the source as the test wrote it.
    for (std::size_t at; (at = shown.find(path)) != std::string::npos;) shown.replace(at, path.size(), "SRC");
    return {WEXITSTATUS(status), shown};
}

TEST(BankTool, RefusesWhatDoesNotFitNamingFileAndLine)
{
    std::string out = ::testing::TempDir() + "bank_test-" + std::to_string(::getpid()) + ".qes";
    struct row {
        std::string source;
        std::string message;
    } rows[] = {
        {"# one\n? " + repeat("ب", 41) + "\n* ا\n- ب\n- ج\n", "SRC:2: the question has 41 characters; 40 fit"},
        {"? سؤال\n- ا\n- ب\n* " + repeat("ب", 22) + "\n", "SRC:4: the option has 22 characters; 20 fit"},
        {"? سؤال\n* ا\n- ب\n", "SRC:1: a question needs 3 options, it has 2"},
        {"? سؤال\n* ا\n* ب\n- ج\n", "SRC:1: exactly one option is marked right with *, here 2"},
        {"\n\n? سؤال؟\n* ا\n- ب\n- ج\n", "SRC:3: the question: "},
        {"* ا\n", "SRC:1: an option or note before its question"},
    };
    for (const row& w : rows) {
        std::remove(out.c_str());
        auto [status, text] = run_tool(w.source, out);
        EXPECT_EQ(status, 1) << w.message;
        EXPECT_NE(text.find(w.message), std::string::npos) << text;
        EXPECT_FALSE(std::ifstream(out).good()) << "nothing is written: " << w.message;
    }
    // Arabic letters count as one character each, lam-alef as one, and a
    // number is stored in drawing order.
    auto [status, text] = run_tool("? لا 1971\n* 3.75\n- ب\n- ج\n", out);
    ASSERT_EQ(status, 0) << text;
    std::string bank = read(out);
    ASSERT_EQ(bank.size(), 106u);
    EXPECT_EQ(std::string(bank.c_str()), "b 1791");
    EXPECT_EQ(std::string(bank.c_str() + 41), "57>3");
    std::remove(out.c_str());
}

} // namespace
