#include "tools/fonts/touchups.h"

#include "toolkit/letters.h"
#include "tools/common/tool_files.h"

#include <sstream>

namespace fonts {

namespace {

int form_number(const std::string& s)
{
    if (s == "iso") return toolkit::form_isolated;
    if (s == "ini") return toolkit::form_initial;
    if (s == "med") return toolkit::form_medial;
    if (s == "fin") return toolkit::form_final;
    if (s == "con") return 0;
    return -1;
}

} // namespace

bool read_touchups(const std::string& path, std::vector<touchup>& out, std::string& error)
{
    out.clear();
    std::string text;
    if (!tool::read_whole(path, text)) return true;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::size_t start = line.find_first_not_of(" \t");
        char key = line[start];
        std::istringstream rest(line.substr(start + 1));
        std::string form, pos, sign;
        rest >> form >> pos >> sign;
        auto bad = [&](const char* why) {
            error = path + ":" + std::to_string(n) + ": " + why;
            return false;
        };
        int k = form == "con" ? (key == 'J' ? toolkit::connector_index : -1) : toolkit::glyph_index(key);
        if (k < 0 || k == toolkit::space_index || (k == toolkit::connector_index && form != "con"))
            return bad("key has no glyph image");
        int f = form_number(form);
        if (f < 0) return bad("form must be iso, ini, med, fin or con");
        auto comma = pos.find(',');
        if (comma == std::string::npos) return bad("position must be X,Y");
        int x = 0, y = 0;
        try {
            x = std::stoi(pos.substr(0, comma));
            y = std::stoi(pos.substr(comma + 1));
        } catch (...) {
            return bad("position must be X,Y");
        }
        if (sign != "+" && sign != "-") return bad("expected + or -");
        out.push_back({k, f, x, y, sign == "+", n});
    }
    return true;
}

bool apply_touchups(const std::vector<touchup>& list, int glyph_index, int form, cell& c, std::string& error)
{
    for (const touchup& t : list) {
        if (t.glyph_index != glyph_index || (glyph_index != toolkit::connector_index && t.form != form)) continue;
        if (t.x < 0 || t.y < 0 || t.x >= c.width || t.y >= c.height) {
            error = "touch-up on line " + std::to_string(t.line) + " lies outside the image";
            return false;
        }
        c.set(t.x, t.y, t.ink ? 1 : 0);
    }
    return true;
}

} // namespace fonts
