// The seven built-in lessons: each body file is what its source compiles to,
// holds the pages its list offers under the list's labels, and reads back
// to the letters of its source; and the tool keeps a body file it refuses.
#include "tools/lessons/body_file.h"
#include "tools/lessons/lesson_source.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct lesson {
    const char* name;
    std::vector<std::string> titles; // the list's entry labels, one per page
};

// The entry labels of the history module's lesson lists (the show-all entry
// left out): each page's title is its label.
const lesson built_in[] = {
    // مولد الرسول، الرسالة، قريش والإسلام، هجرة الرسول، غزوة بدر، غزوة أحد،
    // غزوة الخندق، صلح الحديبية، فتح مكة، حجة الوداع، وفاة الرسول
    {"sadrel",
     {"l,g] hgvs,g", "hgvshgm", "rvda ,hTsbl", "i[vm hgvs,g", "y.,m f]v", "y.,m Hp]", "y.,m hgok]r", "wgp hgp]dfdm",
      "tjp l;m", "p[m hg,]hu", ",thm hgvs,g"}},
    // تأسيس الدولة الأموية، فتح ما وراء النهر، فتح بلاد السند، فتح آسيا الصغرى،
    // محاولة فتح القسطنطينية، فتح شمال أفريقية، فتح الأندلس، محاولة فتح بلاد
    // الفرنجة، انهيار الدولة الأموية
    {"kint",
     {"jHsds hg],gm hGl,dm", "tjp lh ,vhx hgkiv", "tjp fb] hgsk]", "tjp Nsdh hgwyvn", "lph,gm tjp hgrs'k'dkdm",
      "tjp alhg Htvdrdm", "tjp hGk]gs", "lph,gm tjp fb] hgtvk[m", "hkidhv hg],gm hGl,dm"}},
    // قيام الخلافة العباسية، العصر العباسي الأول، أبو جعفر المنصور، هارون
    // الرشيد، العصر العباسي الثاني
    {"dulm",
     {"rdhl hgobtm hgufhsdm", "hguwv hgufhsd hG,g", "Hf, [utv hglkw,v", "ihv,k hgvad]", "hguwv hgufhsd hgehkd"}},
    // تولي الخلافة، القضاء على المرتدين، تمهيد فتح العراق، تمهيد فتح الشام،
    // وفاة أبي بكر
    {"tavorin", {"j,gd hgobtm", "hgrqhx ugn hglvj]dk", "jlid] tjp hguvhr", "jlid] tjp hgahl", ",thm Hfd f;v"}},
    // تولي الخلافة، إكمال فتح الشام، إكمال فتح العراق، فتح مصر، وفاة عمر بن الخطاب
    {"pelu", {"j,gd hgobtm", "Y;lhg tjp hgahl", "Y;lhg tjp hguvhr", "tjp lwv", ",thm ulv fk hgo'hf"}},
    // تولي الخلافة، أعمال عثمان الداخلية، أعمال عثمان الحربية، وفاة عثمان
    {"ridesk", {"j,gd hgobtm", "Hulhg uelhk hg]hogdm", "Hulhg uelhk hgpvfdm", ",thm uelhk"}},
    // تولي الخلافة، موقعة الجمل، موقعة صفين، موقعة النهروان، مقتل علي
    {"vos", {"j,gd hgobtm", "l,rum hg[lg", "l,rum wtdk", "l,rum hgkiv,hk", "lrjg ugd"}},
};

std::string read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

lessons::decoded decode(const std::string& bytes)
{
    return lessons::decode_body(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The letters of a source's text (titles and lines), without spaces (the
// no-break ones too), marks, comments and the source's own signs, so that two
// sources can be compared.
std::string letters_of(const std::string& source)
{
    std::string out, line;
    std::size_t at = 0;
    while (at < source.size()) {
        std::size_t eol = source.find('\n', at);
        if (eol == std::string::npos) eol = source.size();
        line = source.substr(at, eol - at);
        at = eol + 1;
        if (!line.empty() && line[0] == '#') continue;
        for (std::size_t i = 0; i < line.size(); ++i) {
            char c = line[i];
            if (line.compare(i, 2, "\u00A0") == 0) { // a no-break space, shown as a space
                ++i;
                continue;
            }
            if (c == ' ' || c == '=' || c == '~' || c == '.' || c == ':' || c == '\r') continue;
            if (c >= '0' && c <= '9')
                out += std::string("\u0660").replace(1, 1, 1, static_cast<char>('\xA0' + (c - '0')));
            else
                out += c;
        }
    }
    return out;
}

TEST(LessonData, BodyFilesAreTheirSourcesCompiled)
{
    for (const lesson& l : built_in) {
        auto c = lessons::compile_source(read(std::string(DATA_DIR "/lessons/") + l.name + ".txt"));
        ASSERT_TRUE(c.errors.empty()) << l.name << " line " << c.errors[0].line << ": " << c.errors[0].message;
        EXPECT_TRUE(c.warnings.empty()) << l.name << " line " << c.warnings[0].line << ": " << c.warnings[0].message;
        EXPECT_EQ(lessons::encode_body(c.pages), read(std::string(DATA_DIR "/") + l.name))
            << l.name << ": run make lesson-data";
    }
}

TEST(LessonData, EveryPageOfEveryListIsThere)
{
    for (const lesson& l : built_in) {
        auto d = decode(read(std::string(DATA_DIR "/") + l.name));
        EXPECT_TRUE(d.warnings.empty()) << l.name;
        ASSERT_EQ(d.pages.size(), l.titles.size()) << l.name;
        for (std::size_t p = 0; p < d.pages.size(); ++p) {
            EXPECT_EQ(d.pages[p].title, l.titles[p]) << l.name << " page " << p;
            EXPECT_GE(d.pages[p].lines.size(), 6u) << l.name << " page " << p << " is too short";
            EXPECT_LE(d.pages[p].lines.size(), static_cast<std::size_t>(lessons::max_lines));
            for (const std::string& line : d.pages[p].lines) {
                EXPECT_LE(line.size(), 30u);
                EXPECT_NE(line.size(), 1u);
                EXPECT_TRUE(line.empty() || (line.front() != ' ' && line.back() != ' ')) << line;
            }
        }
    }
}

TEST(LessonData, RoundTripKeepsEveryLetter)
{
    for (const lesson& l : built_in) {
        std::string source = read(std::string(DATA_DIR "/lessons/") + l.name + ".txt");
        std::string body = read(std::string(DATA_DIR "/") + l.name);
        int unreadable = 0;
        std::string again = lessons::page_source(decode(body).pages, &unreadable);
        EXPECT_EQ(unreadable, 0);
        // Digits come back as Arabic-Indic digits.
        EXPECT_EQ(letters_of(again), letters_of(source)) << l.name;
        auto c = lessons::compile_source(again);
        ASSERT_TRUE(c.errors.empty()) << l.name;
        EXPECT_EQ(lessons::encode_body(c.pages), body) << l.name;
    }
}

TEST(LessonTool, RefusedSourceLeavesTheBodyFile)
{
    auto dir = std::filesystem::path(testing::TempDir()) / ("lesson_tool_test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string good = (dir / "good.txt").string(), bad = (dir / "bad.txt").string();
    std::string body = (dir / "body").string(), back = (dir / "back.txt").string();
    std::ofstream(good) << "= \u0628\u062F\u0631\n\u063A\u0632\u0648\u0629 \u0628\u062F\u0631\n";
    std::ofstream(bad) << "= \u0628\u062F\u0631\n\u0648\n";
    std::string tool = LESSON_TOOL;
    ASSERT_EQ(std::system((tool + " compile " + good + " " + body).c_str()), 0);
    std::string before = read(body);
    EXPECT_EQ(before.size(), 3u * 31);
    EXPECT_NE(std::system((tool + " compile " + bad + " " + body + " 2>" + (dir / "err").string()).c_str()), 0);
    EXPECT_EQ(read(body), before);
    EXPECT_NE(read((dir / "err").string()).find("bad.txt:2: error"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(body + ".new"));
    ASSERT_EQ(std::system((tool + " decompile " + body + " " + back).c_str()), 0);
    EXPECT_EQ(read(back), "= \u0628\u062F\u0631\n\u063A\u0632\u0648\u0629 \u0628\u062F\u0631\n");
    std::filesystem::remove_all(dir);
}

} // namespace
