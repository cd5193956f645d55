// The Latin fonts are generated sources: the generator must give them again
// byte for byte from Debian's font files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/latin_fonts.h"
#include "tests/harness/harness.h"
#include "tests/harness/inputs.h"

namespace {

TEST(LatinFonts, RegenerateByteForByte)
{
    const std::string fonts = "/usr/share/consolefonts/Lat15-VGA";
    const std::string hershey = "/usr/share/hershey-fonts/futural.jhf";
    for (const std::string& f : {fonts + "8.psf.gz", fonts + "14.psf.gz", fonts + "16.psf.gz", hershey})
        if (access(f.c_str(), R_OK) != 0) GTEST_SKIP() << f << " is missing (console-setup-linux, hershey-fonts-data)";
    if (std::string differ = harness::inputs_differ("tools/latin_fonts/inputs.sha256"); !differ.empty())
        FAIL() << differ;
    std::string out = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/latin-fonts-" +
                      std::to_string(getpid()) + ".inc";
    std::string cmd = harness::bin_dir() + "/make-latin-fonts " + fonts + "8.psf.gz " + fonts + "14.psf.gz " + fonts +
                      "16.psf.gz " + hershey + " " + out;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string made = harness::read_file(out);
    std::remove(out.c_str());
    EXPECT_EQ(made, harness::read_file(std::string(TELLORA_SOURCE_DIR) + "/platform/latin_font_data.inc"));
}

TEST(LatinFonts, GlyphsAreFoundByCodePoint)
{
    // 'A' in the 8x16 font has ink; the replacement of an unknown code point
    // is some glyph, never a null.
    const std::uint8_t* a = pc::latin_glyph_8x16('A');
    int ink = 0;
    for (int i = 0; i < 16; ++i) ink += a[i] != 0;
    EXPECT_GT(ink, 6);
    EXPECT_NE(pc::latin_glyph_8x8(0x10FFFF), nullptr);
    EXPECT_EQ(pc::cp437_to_unicode(0xC4), 0x2500u); // a box-drawing line
    ASSERT_NE(pc::sans_glyph('F'), nullptr);
    EXPECT_EQ(pc::sans_glyph(200), nullptr);
}

} // namespace
