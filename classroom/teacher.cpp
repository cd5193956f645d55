// The teacher's pages: server-written HTML in Arabic, right to left, plain
// HTML and CSS (the print button's few lines of script are served from
// here too, so that the pages can forbid any script of another origin).
// Every change is a POST that carries the session's CSRF token.
#include "classroom/html.h"
#include "classroom/lessons_file.h"
#include "classroom/server.h"

#include <httplib.h>
#include <sodium.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>

namespace classroom {

namespace {

constexpr const char* cookie_name = "tellora_teacher";

const char style_css[] = R"css(
:root { --ink: #1d2733; --line: #c9d1db; --band: #1f5f8b; --soft: #eef3f7; --bad: #a02020; --good: #1d7a3a; }
* { box-sizing: border-box; }
body { font-family: "Noto Naskh Arabic", "Noto Sans Arabic", "DejaVu Sans", sans-serif; color: var(--ink);
       margin: 0; background: #fafbfc; line-height: 1.5; }
header { background: var(--band); color: #fff; padding: .6rem 1.2rem; display: flex; align-items: center;
         gap: 1.2rem; flex-wrap: wrap; }
header a, header button { color: #fff; }
header .who { margin-inline-start: auto; }
header form { margin: 0; }
main { padding: 1rem 1.2rem 2rem; max-width: 70rem; }
h1 { font-size: 1.5rem; margin: .4rem 0 1rem; }
h2 { font-size: 1.2rem; margin: 1.6rem 0 .6rem; }
table { border-collapse: collapse; width: 100%; background: #fff; }
th, td { border: 1px solid var(--line); padding: .3rem .5rem; text-align: start; vertical-align: top; }
th { background: var(--soft); }
td.n, th.n { text-align: center; white-space: nowrap; }
form.line { display: flex; gap: .5rem; align-items: center; flex-wrap: wrap; margin: .4rem 0; }
form.inline { display: inline; margin: 0; }
input[type=text], input[type=password], input[type=date] { font: inherit; padding: .25rem .4rem; }
button { font: inherit; padding: .2rem .8rem; cursor: pointer; }
button.link { background: none; border: none; padding: 0; text-decoration: underline; color: var(--band); }
header button.link { color: #fff; }
.code { font-family: "DejaVu Sans Mono", monospace; font-size: 2rem; letter-spacing: .2rem; direction: ltr;
        display: inline-block; background: #fff; border: 2px dashed var(--band); padding: .2rem 1rem; }
.msg { background: #fff4e0; border: 1px solid #e0b060; padding: .6rem 1rem; }
.error { background: #fde8e8; border: 1px solid var(--bad); padding: .6rem 1rem; }
.right { color: var(--good); font-weight: bold; }
.wrong { color: var(--bad); font-weight: bold; }
.links a { margin-inline-end: 1.2rem; }
.choices { margin: 0; padding-inline-start: 1.2rem; }
.chosen { text-decoration: underline; }
svg.chart { background: #fff; border: 1px solid var(--line); max-width: 100%; height: auto; }
.small { color: #556; font-size: .9rem; }
.report h1 { margin-top: 0; }
@page { size: A4; margin: 14mm 12mm; }
@media print {
  body { background: #fff; font-size: 10.5pt; }
  header, .noprint, form { display: none !important; }
  main { padding: 0; max-width: none; }
  a { color: inherit; text-decoration: none; }
  table { page-break-inside: auto; }
  tr, svg.chart, .keep { break-inside: avoid; page-break-inside: avoid; }
  thead { display: table-header-group; }
  h2 { break-after: avoid; page-break-after: avoid; }
  .pupil-page { break-before: page; page-break-before: always; }
}
)css";

const char print_js[] = "document.addEventListener('DOMContentLoaded', function () {\n"
                        "  var b = document.getElementById('print');\n"
                        "  if (b) b.addEventListener('click', function () { window.print(); });\n"
                        "});\n";

// What the pages may load: only this server's style sheet and script.
void page_headers(httplib::Response& res)
{
    res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'self'; script-src 'self'; "
                                              "img-src 'self' data:; form-action 'self'; frame-ancestors 'none'; "
                                              "base-uri 'none'");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "same-origin");
    res.set_header("Cache-Control", "no-store");
}

std::string subject(const std::string& bank)
{
    if (bank == "landex.qes") return "الجغرافيا";
    if (bank == "history.qes") return "التاريخ";
    return bank;
}

std::string local_date(int64_t t, bool with_time = true)
{
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, with_time ? "%Y-%m-%d %H:%M" : "%Y-%m-%d", &tm);
    return buf;
}

std::string duration(int64_t seconds)
{
    char buf[32];
    if (seconds >= 3600)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    else
        std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    return buf;
}

std::string percent(int right, int asked)
{
    if (asked <= 0) return "–";
    return std::to_string(static_cast<int>(std::lround(100.0 * right / asked))) + "٪";
}

// A whole number of a path or a form, or nullopt.
std::optional<int64_t> whole(const std::string& s)
{
    if (s.empty() || s.size() > 18) return std::nullopt;
    int64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A day of the form's date fields (YYYY-MM-DD), at local midnight.
std::optional<int64_t> local_day(const std::string& s)
{
    auto t = parse_time(s + "T00:00:00Z");
    if (!t || s.size() != 10) return std::nullopt;
    std::time_t tt = static_cast<std::time_t>(*t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

struct PeriodForm {
    Period period;
    std::string from, to; // as the form had them
    std::string query() const
    {
        std::string q;
        if (!from.empty()) q += "from=" + from;
        if (!to.empty()) q += std::string(q.empty() ? "" : "&") + "to=" + to;
        return q;
    }
};

PeriodForm period_of(const httplib::Request& req)
{
    PeriodForm p;
    p.from = req.get_param_value("from");
    p.to = req.get_param_value("to");
    if (!p.from.empty()) {
        auto d = local_day(p.from);
        if (!d) throw BadInput("the first day of the period is not a date");
        p.period.from = *d;
    }
    if (!p.to.empty()) {
        auto d = local_day(p.to);
        if (!d) throw BadInput("the last day of the period is not a date");
        p.period.to = *d + 86400; // the whole last day
    }
    return p;
}

std::string token_of(const httplib::Request& req)
{
    std::string cookies = req.get_header_value("Cookie");
    std::string key = std::string(cookie_name) + "=";
    size_t at = 0;
    while (at < cookies.size()) {
        size_t end = cookies.find(';', at);
        if (end == std::string::npos) end = cookies.size();
        std::string part = cookies.substr(at, end - at);
        size_t s = part.find_first_not_of(' ');
        if (s != std::string::npos && part.compare(s, key.size(), key) == 0) return part.substr(s + key.size());
        at = end + 1;
    }
    return {};
}

// A form from another site is refused whatever it carries: the browser
// names the page's origin, and it must be this server.
bool same_origin(const httplib::Request& req, bool secure)
{
    if (!req.has_header("Origin")) return true; // older browsers; the CSRF token still decides
    std::string origin = req.get_header_value("Origin"), host = req.get_header_value("Host");
    // Behind a load balancer that serves https, the browser's page is
    // https while this server speaks http to the balancer: the same host
    // under either scheme is this server's page.
    (void)secure;
    return !host.empty() && (origin == "https://" + host || origin == "http://" + host);
}

struct Frame {
    std::string title;
    const Session* session = nullptr;
    bool report = false;
};

std::string page(const Frame& f, const std::string& body)
{
    Html h;
    h.raw("<!DOCTYPE html>\n<html lang=\"ar\" dir=\"rtl\"><head><meta charset=\"utf-8\">"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
          "<link rel=\"stylesheet\" href=\"/teacher/style.css\">");
    if (f.report) h.raw("<script src=\"/teacher/print.js\"></script>");
    h.raw("<title>").text(f.title).raw(" – صف تيلورا</title></head><body>");
    h.raw("<header><strong>صف تيلورا</strong>");
    if (f.session) {
        h.raw("<a href=\"/teacher/\">الصفوف</a><span class=\"who\"></span>"
              "<form method=\"post\" action=\"/teacher/logout\">")
            .raw("<input type=\"hidden\" name=\"csrf\"")
            .attr("value", f.session->csrf)
            .raw("><button class=\"link\">خروج</button></form>");
    }
    h.raw("</header><main").raw(f.report ? " class=\"report\"" : "").raw(">");
    h.raw(body);
    h.raw("</main></body></html>\n");
    return h.take();
}

void csrf_field(Html& h, const Session& s)
{
    h.raw("<input type=\"hidden\" name=\"csrf\"").attr("value", s.csrf).raw(">");
}

void send_page(httplib::Response& res, int status, const std::string& html)
{
    page_headers(res);
    res.status = status;
    res.set_content(html, "text/html; charset=utf-8");
}

void see_other(httplib::Response& res, const std::string& where)
{
    res.status = 303;
    res.set_header("Location", where);
}

void message_page(httplib::Response& res, int status, const std::string& title, const std::string& text,
                  const Session* s, const std::string& back = "/teacher/")
{
    Html h;
    h.raw("<h1>").text(title).raw("</h1><p class=\"error\">").text(text).raw("</p><p><a").attr("href", back);
    h.raw(">رجوع</a></p>");
    send_page(res, status, page({title, s}, h.str()));
}

// Where a refused change leads back to: its class's page, or the classes.
std::string back_of(const std::string& path)
{
    const std::string prefix = "/teacher/classes/";
    if (path.rfind(prefix, 0) != 0) return "/teacher/";
    size_t end = path.find_first_not_of("0123456789", prefix.size());
    std::string id = path.substr(prefix.size(), end == std::string::npos ? std::string::npos : end - prefix.size());
    return id.empty() ? "/teacher/" : prefix + id;
}

// The messages of the rules, in the pages' language.
std::string arabic_reason(const std::string& why)
{
    static const std::map<std::string, std::string> known = {
        {"the class's name is empty", "اسم الصف فارغ."},
        {"the pupil's name is empty", "اسم التلميذ فارغ."},
        {"the class's name is longer than 60 characters", "اسم الصف أطول من ٦٠ حرفًا."},
        {"the pupil's name is longer than 60 characters", "اسم التلميذ أطول من ٦٠ حرفًا."},
        {"the class has a pupil of this name already", "في الصف تلميذ بهذا الاسم من قبل."},
        {"no such class", "لا يوجد هذا الصف."},
        {"no such pupil in the class", "لا يوجد هذا التلميذ في الصف."},
        {"no such result", "لا يوجد هذا الاختبار."},
        {"the first day of the period is not a date", "أول المدة ليس تاريخًا."},
        {"the login is empty", "اسم الدخول فارغ."},
        {"the login is longer than 32 characters", "اسم الدخول أطول من ٣٢ حرفًا."},
        {"a login holds only the letters a-z, digits, '.', '_' and '-'",
         "اسم الدخول حروف لاتينية صغيرة وأرقام و. و_ و- فقط."},
        {"the password must have at least 8 characters", "كلمة المرور ٨ أحرف على الأقل."},
        {"the password is longer than 1024 characters", "كلمة المرور أطول من ١٠٢٤ حرفًا."},
        {"a teacher of this login exists already", "يوجد معلم بهذا الاسم من قبل."},
        {"only the administrator makes teachers", "المدير وحده ينشئ حسابات المعلمين."},
        {"this is not a lesson export of Tellora", "هذا الملف ليس ملف دروس صدّره محرر دروس تيلورا."},
        {"the lessons file ends early", "ملف الدروس ناقص: ينتهي قبل آخره."},
        {"the lessons file is cut short", "ملف الدروس ناقص: ينتهي قبل آخره."},
        {"no lessons file was sent", "لم يُرسَل ملف دروس."},
        {"the last day of the period is not a date", "آخر المدة ليس تاريخًا."},
    };
    auto it = known.find(why);
    if (it != known.end()) return it->second;
    if (why.find("control character") != std::string::npos) return "في الاسم حرف تحكم لا يُكتب.";
    if (why.find("not UTF-8") != std::string::npos) return "الاسم ليس نصًا صحيح الترميز.";
    if (why.rfind("the lessons file", 0) == 0 || why.find(" bytes") != std::string::npos)
        return "ملف الدروس تالف أو أكبر مما تقرؤه البرامج، فلم يُنشر منه شيء.";
    return why;
}

// The class page's part on its lessons: what was published, and the form
// that publishes the lesson editor's export file.
void lessons_section(Html& b, const ClassInfo& c, const Session& s, Store& store)
{
    b.raw("<h2>دروس الصف</h2>");
    auto set = store.lessons(c.id);
    std::vector<LessonFile> files;
    if (set) {
        try {
            files = read_lessons_export(set->file);
        } catch (const BadInput&) {
        }
    }
    if (!set || files.empty()) {
        b.raw("<p>لم تُنشر للصف دروس بعد.</p>");
    } else {
        b.raw("<p>نُشرت للصف في ").text(local_date(set->published)).raw(" (النشرة ").num(set->version);
        b.raw(") هذه الملفات:</p><p dir=\"ltr\">");
        for (size_t i = 0; i < files.size(); ++i) b.raw(i ? ", " : "").text(files[i].name);
        b.raw("</p>");
    }
    b.raw("<form class=\"line\" method=\"post\" enctype=\"multipart/form-data\"");
    b.attr("action", "/teacher/classes/" + std::to_string(c.id) + "/lessons").raw(">");
    csrf_field(b, s);
    b.raw("<label>ملف الدروس (tellora-lessons.tlx) <input type=\"file\" name=\"file\" accept=\".tlx\" required>"
          "</label><button>انشر للصف</button><span class=\"small\">يحلّ محلّ ما نُشر قبله كله. يُصدَّر الملف "
          "من «تصدير الدروس» في نسخة المتصفح.</span></form>");
}

void period_form(Html& h, const std::string& action, const PeriodForm& p, const std::string& extra = "")
{
    h.raw("<form class=\"line noprint\" method=\"get\"").attr("action", action).raw(">");
    h.raw(extra);
    h.raw("<label>من <input type=\"date\" name=\"from\"").attr("value", p.from).raw("></label>");
    h.raw("<label>إلى <input type=\"date\" name=\"to\"").attr("value", p.to).raw("></label>");
    h.raw("<button>اعرض</button></form>");
}

std::string period_text(const PeriodForm& p)
{
    if (p.from.empty() && p.to.empty()) return "كل المدة";
    std::string s;
    if (!p.from.empty()) s += "من " + p.from;
    if (!p.to.empty()) s += std::string(s.empty() ? "" : " ") + "إلى " + p.to;
    return s;
}

// Each pupil's scores over time: one line for each quiz's bank, drawn here
// as SVG inside the page (nothing is fetched).
std::string progress_chart(std::vector<Result> results)
{
    std::sort(results.begin(), results.end(), [](const Result& a, const Result& b) {
        return a.started != b.started ? a.started < b.started : a.id < b.id;
    });
    const int w = 680, h = 260, left = 44, right = 16, top = 34, bottom = 40;
    const int pw = w - left - right, ph = h - top - bottom;
    Html s;
    s.raw("<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ")
        .num(w)
        .raw(" ")
        .num(h)
        .raw("\" width=\"")
        .num(w)
        .raw("\" height=\"")
        .num(h)
        .raw("\" role=\"img\" aria-label=\"الدرجات على مر الزمن\" direction=\"ltr\" font-size=\"12\" "
             "font-family=\"Noto Sans Arabic, DejaVu Sans, sans-serif\">");
    for (int g = 0; g <= 100; g += 25) {
        int y = top + ph - ph * g / 100;
        s.raw("<line x1=\"").num(left).raw("\" x2=\"").num(left + pw).raw("\" y1=\"").num(y).raw("\" y2=\"").num(y);
        s.raw(g == 0 ? "\" stroke=\"#667\"/>" : "\" stroke=\"#dde3ea\"/>");
        s.raw("<text x=\"")
            .num(left - 6)
            .raw("\" y=\"")
            .num(y + 4)
            .raw("\" text-anchor=\"end\">")
            .num(g)
            .raw("</text>");
    }
    s.raw("<line x1=\"").num(left).raw("\" x2=\"").num(left).raw("\" y1=\"").num(top).raw("\" y2=\"").num(top + ph);
    s.raw("\" stroke=\"#667\"/>");
    if (results.empty()) {
        s.raw("<text x=\"").num(left + pw / 2).raw("\" y=\"").num(top + ph / 2).raw("\" text-anchor=\"middle\">");
        s.raw("لا اختبارات في هذه المدة</text></svg>");
        return s.take();
    }
    static const char* colours[] = {"#1f5f8b", "#b5541c", "#2b8a3e", "#7b3fa0", "#a61e4d", "#5c5f66"};
    std::vector<std::string> banks;
    for (const auto& r : results)
        if (std::find(banks.begin(), banks.end(), r.bank) == banks.end()) banks.push_back(r.bank);
    size_t n = results.size();
    auto x_of = [&](size_t i) { return left + (n == 1 ? pw / 2 : static_cast<int>(pw * i / (n - 1))); };
    auto y_of = [&](int score) { return top + ph - ph * score / 100; };
    for (size_t b = 0; b < banks.size(); ++b) {
        const char* colour = colours[b % 6];
        Html points;
        for (size_t i = 0; i < n; ++i)
            if (results[i].bank == banks[b]) points.num(x_of(i)).raw(",").num(y_of(results[i].score)).raw(" ");
        s.raw("<polyline fill=\"none\" stroke-width=\"2\" stroke=\"").raw(colour).raw("\" points=\"");
        s.raw(points.str()).raw("\"/>");
        for (size_t i = 0; i < n; ++i) {
            if (results[i].bank != banks[b]) continue;
            s.raw("<circle r=\"3.5\" cx=\"").num(x_of(i)).raw("\" cy=\"").num(y_of(results[i].score));
            s.raw("\" fill=\"").raw(colour).raw("\"><title>");
            s.text(subject(results[i].bank) + " " + local_date(results[i].started) + ": " +
                   std::to_string(results[i].score) + "٪");
            s.raw("</title></circle>");
        }
        // The legend, right to left along the top.
        int lx = left + pw - 150 * static_cast<int>(b);
        s.raw("<rect x=\"").num(lx - 12).raw("\" y=\"10\" width=\"12\" height=\"12\" fill=\"").raw(colour).raw("\"/>");
        s.raw("<text x=\"").num(lx - 18).raw("\" y=\"20\" text-anchor=\"end\">");
        s.text(subject(banks[b])).raw("</text>");
    }
    s.raw("<text x=\"").num(left).raw("\" y=\"").num(h - 12).raw("\" text-anchor=\"start\">");
    s.text(local_date(results.front().started, false)).raw("</text>");
    if (n > 1) {
        s.raw("<text x=\"").num(left + pw).raw("\" y=\"").num(h - 12).raw("\" text-anchor=\"end\">");
        s.text(local_date(results.back().started, false)).raw("</text>");
    }
    s.raw("</svg>");
    return s.take();
}

void results_table(Html& h, const std::vector<Result>& results, int64_t class_id, bool with_pupil, bool links)
{
    h.raw("<table><thead><tr>");
    if (with_pupil) h.raw("<th>التلميذ</th>");
    h.raw("<th>الاختبار</th><th class=\"n\">التاريخ</th><th class=\"n\">الدرجة</th><th>التقدير</th>"
          "<th class=\"n\">الصحيحة</th><th class=\"n\">المدة</th>");
    if (links) h.raw("<th class=\"noprint\"></th>");
    h.raw("</tr></thead><tbody>");
    for (const auto& r : results) {
        h.raw("<tr>");
        if (with_pupil) {
            h.raw("<td>");
            if (links)
                h.raw("<a")
                    .attr("href",
                          "/teacher/classes/" + std::to_string(class_id) + "/pupils/" + std::to_string(r.pupil_id))
                    .raw(">");
            h.name(r.pupil_name);
            if (links) h.raw("</a>");
            h.raw("</td>");
        }
        h.raw("<td>").text(subject(r.bank)).raw("</td><td class=\"n\">").text(local_date(r.started));
        h.raw("</td><td class=\"n\">").num(r.score).raw("٪</td><td>").text(r.grade).raw("</td><td class=\"n\">");
        h.num(r.right_count).raw(" من ").num(r.question_count).raw("</td><td class=\"n\">");
        h.text(duration(r.ended - r.started)).raw("</td>");
        if (links)
            h.raw("<td class=\"noprint\"><a")
                .attr("href", "/teacher/classes/" + std::to_string(class_id) + "/results/" + std::to_string(r.id))
                .raw(">الإجابات</a></td>");
        h.raw("</tr>");
    }
    h.raw("</tbody></table>");
}

void hardest_table(Html& h, const std::vector<QuestionStat>& stats, size_t limit)
{
    h.raw("<table><thead><tr><th class=\"n\">#</th><th>السؤال</th><th>الإجابة الصحيحة</th>"
          "<th class=\"n\">طُرح</th><th class=\"n\">أجاب صحيحًا</th><th>النسبة</th></tr></thead><tbody>");
    size_t i = 0;
    for (const auto& q : stats) {
        if (limit && i >= limit) break;
        ++i;
        h.raw("<tr><td class=\"n\">").num(static_cast<long long>(i)).raw("</td><td>").text(q.question);
        h.raw("<div class=\"small\">").text(subject(q.bank)).raw("، السؤال ").num(q.number).raw("</div></td><td>");
        if (q.right >= 0 && static_cast<size_t>(q.right) < q.choices.size())
            h.text(q.choices[static_cast<size_t>(q.right)]);
        h.raw("</td><td class=\"n\">").num(q.asked).raw("</td><td class=\"n\">").num(q.answered_right);
        int share = q.asked ? static_cast<int>(std::lround(100.0 * q.answered_right / q.asked)) : 0;
        h.raw("</td><td class=\"n\"><meter min=\"0\" max=\"100\" value=\"").num(share).raw("\"></meter> ");
        h.text(percent(q.answered_right, q.asked)).raw("</td></tr>");
    }
    h.raw("</tbody></table>");
}

std::string csv_field(const std::string& s, bool text)
{
    std::string v = s;
    // A spreadsheet takes a cell that starts so for a formula.
    if (text && !v.empty() && std::string("=+-@\t\r").find(v[0]) != std::string::npos) v = "'" + v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace

void ClassroomServer::teacher_routes()
{
    auto& h = *http_;
    const bool secure = secure_;

    h.Get("/teacher/style.css", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "max-age=3600");
        res.set_content(style_css, "text/css; charset=utf-8");
    });
    h.Get("/teacher/print.js", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "max-age=3600");
        res.set_content(print_js, "text/javascript; charset=utf-8");
    });
    h.Get("/teacher", [](const httplib::Request&, httplib::Response& res) { see_other(res, "/teacher/"); });

    h.Get("/teacher/login", [this](const httplib::Request& req, httplib::Response& res) {
        if (service_.session(token_of(req))) return see_other(res, "/teacher/");
        Html b;
        b.raw("<h1>دخول المعلم</h1>");
        if (!service_.store().any_password_set()) {
            b.raw("<p class=\"msg\">لم تُعيَّن كلمة مرور المعلم بعد، فالدخول مغلق. عيّنها على جهاز الخادم "
                  "بالأمر:<br><code dir=\"ltr\">tellora-classroom set-password</code></p>");
        }
        b.raw("<form class=\"line\" method=\"post\" action=\"/teacher/login\"><label>اسم الدخول "
              "<input type=\"text\" name=\"login\" autocomplete=\"username\" dir=\"ltr\" maxlength=\"32\" "
              "placeholder=\"teacher\"></label><label>كلمة المرور "
              "<input type=\"password\" name=\"password\" autocomplete=\"current-password\" required autofocus>"
              "</label><button>ادخل</button></form>");
        send_page(res, 200, page({"دخول المعلم"}, b.str()));
    });

    h.Post("/teacher/login", [this, secure](const httplib::Request& req, httplib::Response& res) {
        if (!same_origin(req, secure)) return message_page(res, 403, "ممنوع", "طلب من موقع آخر.", nullptr);
        LoginResult r = service_.login(req.get_param_value("login"), req.get_param_value("password"), req.remote_addr);
        switch (r.kind) {
        case LoginResult::ok: {
            std::string cookie = std::string(cookie_name) + "=" + r.token + "; Path=/teacher; HttpOnly; " +
                                 "SameSite=Strict; Max-Age=" + std::to_string(Service::session_length);
            if (secure) cookie += "; Secure";
            res.set_header("Set-Cookie", cookie);
            return see_other(res, "/teacher/");
        }
        case LoginResult::no_password:
            return message_page(res, 403, "الدخول مغلق",
                                "لم تُعيَّن كلمة مرور المعلم بعد. عيّنها على جهاز الخادم بالأمر "
                                "tellora-classroom set-password ثم ادخل.",
                                nullptr, "/teacher/login");
        case LoginResult::limited:
            res.set_header("Retry-After", std::to_string(Service::failure_window));
            return message_page(res, 429, "محاولات كثيرة",
                                "أُدخلت كلمة مرور خاطئة مرات كثيرة. حاول مرة أخرى بعد ربع ساعة.", nullptr,
                                "/teacher/login");
        case LoginResult::wrong:
            return message_page(res, 403, "كلمة المرور خاطئة", "كلمة المرور غير صحيحة.", nullptr, "/teacher/login");
        }
    });

    // The handlers of a teacher's session: without one, GET leads to the
    // login page and a change is refused; a change needs the session's
    // CSRF token and a page of this server.
    using Handler = std::function<void(const httplib::Request&, httplib::Response&, const Session&)>;
    auto guarded = [this, secure](bool change, Handler fn) {
        return [this, secure, change, fn](const httplib::Request& req, httplib::Response& res) {
            auto s = service_.session(token_of(req));
            if (!s) {
                if (!change) return see_other(res, "/teacher/login");
                return message_page(res, 403, "انتهت الجلسة", "ادخل من جديد ثم أعد المحاولة.", nullptr,
                                    "/teacher/login");
            }
            if (change) {
                // A form's field, a file upload's part, or a header for the JSON calls.
                std::string token = req.has_header("X-CSRF-Token") ? req.get_header_value("X-CSRF-Token")
                                    : req.has_file("csrf")         ? req.get_file_value("csrf").content
                                                                   : req.get_param_value("csrf");
                if (!same_origin(req, secure) || token.size() != s->csrf.size() ||
                    sodium_memcmp(token.data(), s->csrf.data(), token.size()) != 0)
                    return message_page(res, 403, "ممنوع",
                                        "هذا الطلب لا يحمل رمز الصفحة الصحيح. افتح الصفحة من جديد وأعد المحاولة.", &*s);
            }
            try {
                fn(req, res, *s);
            } catch (const BadInput& e) {
                message_page(res, 400, "لم يُقبل الطلب", arabic_reason(e.what()), &*s, back_of(req.path));
            } catch (const Refused& e) {
                message_page(res, e.status, "لم يُقبل الطلب", arabic_reason(e.what()), &*s, back_of(req.path));
            }
        };
    };
    auto id_at = [](const httplib::Request& req, size_t i) {
        auto n = whole(req.matches[i].str());
        if (!n) throw Refused(404, "no such class");
        return *n;
    };

    h.Post("/teacher/logout",
           guarded(true, [this](const httplib::Request& req, httplib::Response& res, const Session&) {
               service_.logout(token_of(req));
               res.set_header("Set-Cookie",
                              std::string(cookie_name) + "=; Path=/teacher; HttpOnly; SameSite=Strict; Max-Age=0");
               see_other(res, "/teacher/login");
           }));

    h.Get("/teacher/", guarded(false, [this](const httplib::Request&, httplib::Response& res, const Session& s) {
              Html b;
              b.raw("<h1>الصفوف</h1>");
              auto classes = service_.store().classes(s.teacher_id);
              if (classes.empty()) {
                  b.raw("<p>لا صفوف بعد. أنشئ صفًا، ثم أضف تلاميذه وأعطهم رمزه.</p>");
              } else {
                  b.raw("<table><thead><tr><th>الصف</th><th class=\"n\">التلاميذ</th><th class=\"n\">الرمز</th>"
                        "</tr></thead><tbody>");
                  for (const auto& c : classes) {
                      b.raw("<tr><td><a").attr("href", "/teacher/classes/" + std::to_string(c.id)).raw(">");
                      b.name(c.name)
                          .raw("</a></td><td class=\"n\">")
                          .num(c.pupils)
                          .raw("</td><td class=\"n\" dir=\"ltr\">");
                      b.text(display_code(c.code)).raw("</td></tr>");
                  }
                  b.raw("</tbody></table>");
              }
              if (service_.is_admin(s.teacher_id))
                  b.raw("<p class=\"links\"><a href=\"/teacher/admin\">حسابات المعلمين</a></p>");
              b.raw("<h2>صف جديد</h2><form class=\"line\" method=\"post\" action=\"/teacher/classes\">");
              csrf_field(b, s);
              b.raw("<label>اسم الصف <input type=\"text\" name=\"name\" maxlength=\"60\" required></label>"
                    "<button>أنشئ الصف</button></form>");
              send_page(res, 200, page({"الصفوف", &s}, b.str()));
          }));

    h.Post("/teacher/classes",
           guarded(true, [this](const httplib::Request& req, httplib::Response& res, const Session& s) {
               int64_t id = service_.create_class(s.teacher_id, req.get_param_value("name"));
               see_other(res, "/teacher/classes/" + std::to_string(id));
           }));

    h.Get(R"(/teacher/classes/(\d+))",
          guarded(false, [this, id_at](const httplib::Request& req, httplib::Response& res, const Session& s) {
              ClassInfo c = service_.class_of(s.teacher_id, id_at(req, 1));
              std::string base = "/teacher/classes/" + std::to_string(c.id);
              Html b;
              b.raw("<h1>").name(c.name).raw("</h1>");
              b.raw("<p class=\"links\"><a").attr("href", base + "/results").raw(">النتائج</a><a");
              b.attr("href", base + "/questions").raw(">الأسئلة الأصعب</a><a").attr("href", base + "/report");
              b.raw(">تقرير للطباعة</a><a").attr("href", base + "/results.csv").raw(">تصدير CSV</a></p>");
              b.raw("<h2>رمز الصف</h2><p><span class=\"code\">").text(display_code(c.code)).raw("</span></p>");
              b.raw("<p class=\"small\">يكتب التلاميذ هذا الرمز مرة واحدة على كل جهاز، ثم يختار كل منهم اسمه.</p>");
              b.raw("<form class=\"line\" method=\"post\"").attr("action", base + "/code").raw(">");
              csrf_field(b, s);
              b.raw("<button>رمز جديد</button><span class=\"small\">يُغلق الرمزَ القديم: تحتاج الأجهزة إلى الرمز "
                    "الجديد.</span></form>");

              b.raw("<h2>التلاميذ</h2>");
              auto sums = service_.store().summaries(c.id, Period{});
              if (sums.empty()) {
                  b.raw("<p>لا تلاميذ في الصف بعد.</p>");
              } else {
                  b.raw("<table><thead><tr><th>التلميذ</th><th class=\"n\">الاختبارات</th><th class=\"n\">المعدل</th>"
                        "<th class=\"n\">أعلى درجة</th><th class=\"n\">آخر اختبار</th><th class=\"noprint\"></th>"
                        "</tr></thead><tbody>");
                  for (const auto& p : sums) {
                      b.raw("<tr><td><a").attr("href", base + "/pupils/" + std::to_string(p.pupil.id)).raw(">");
                      b.name(p.pupil.name).raw("</a></td><td class=\"n\">").num(p.quizzes).raw("</td><td class=\"n\">");
                      if (p.quizzes) {
                          b.num(std::lround(p.average)).raw("٪</td><td class=\"n\">").num(p.best).raw("٪");
                          b.raw("</td><td class=\"n\">").text(local_date(p.last));
                      } else {
                          b.raw("–</td><td class=\"n\">–</td><td class=\"n\">–");
                      }
                      // Removing is asked again on a page of its own.
                      b.raw("</td><td class=\"noprint\"><a");
                      b.attr("href", base + "/pupils/" + std::to_string(p.pupil.id) + "/remove");
                      b.raw(">احذف من الصف</a></td></tr>");
                  }
                  b.raw("</tbody></table>");
              }
              b.raw("<form class=\"line\" method=\"post\"").attr("action", base + "/pupils").raw(">");
              csrf_field(b, s);
              b.raw("<label>اسم التلميذ <input type=\"text\" name=\"name\" maxlength=\"60\" required></label>"
                    "<button>أضف التلميذ</button></form>");

              lessons_section(b, c, s, service_.store());
              b.raw("<h2>اسم الصف</h2><form class=\"line\" method=\"post\"").attr("action", base + "/rename").raw(">");
              csrf_field(b, s);
              b.raw("<input type=\"text\" name=\"name\" maxlength=\"60\" required").attr("value", c.name);
              b.raw("><button>غيّر الاسم</button></form>");
              send_page(res, 200, page({c.name, &s}, b.str()));
          }));

    h.Post(R"(/teacher/classes/(\d+)/rename)",
           guarded(true, [this, id_at](const httplib::Request& req, httplib::Response& res, const Session& s) {
               int64_t id = id_at(req, 1);
               service_.rename_class(s.teacher_id, id, req.get_param_value("name"));
               see_other(res, "/teacher/classes/" + std::to_string(id));
           }));
    h.Post(R"(/teacher/classes/(\d+)/code)",
           guarded(true, [this, id_at](const httplib::Request& req, httplib::Response& res, const Session& s) {
               int64_t id = id_at(req, 1);
               service_.new_class_code(s.teacher_id, id);
               see_other(res, "/teacher/classes/" + std::to_string(id));
           }));
    h.Post(R"(/teacher/classes/(\d+)/pupils)",
           guarded(true, [this, id_at](const httplib::Request& req, httplib::Response& res, const Session& s) {
               int64_t id = id_at(req, 1);
               service_.add_pupil(s.teacher_id, id, req.get_param_value("name"));
               see_other(res, "/teacher/classes/" + std::to_string(id));
           }));
    // What removing means, and the button that does it: a removed pupil
    // leaves the devices' list of names and the class's pages, results
    // and all, and cannot be brought back from here.
    h.Get(R"(/teacher/classes/(\d+)/pupils/(\d+)/remove)",
          guarded(false, [this, id_at](const httplib::Request& req, httplib::Response& res, const Session& s) {
              ClassInfo c = service_.class_of(s.teacher_id, id_at(req, 1));
              auto pupil = service_.store().pupil(c.id, id_at(req, 2));
              if (!pupil) throw Refused(404, "no such pupil in the class");
              std::string base = "/teacher/classes/" + std::to_string(c.id);
              Html b;
              b.raw("<h1>حذف تلميذ من الصف</h1><p class=\"small\">الصف: ").name(c.name).raw("</p>");
              b.raw("<p>هل تريد حذف ")
                  .name(pupil->name)
                  .raw(" من الصف؟</p><p class=\"small\">لن يظهر اسم التلميذ بعد ذلك على أجهزة الصف، ولن تظهر نتائجه في "
                       "صفحات الصف وتقاريره، ولا يمكن التراجع عن الحذف.</p>");
              b.raw("<form class=\"line\" method=\"post\"");
              b.attr("action", base + "/pupils/" + std::to_string(pupil->id) + "/remove").raw(">");
              csrf_field(b, s);
              b.raw("<button>احذف من الصف</button><a").attr("href", base).raw(">لا، عُد إلى الصف</a></form>");
              send_page(res, 200, page({"حذف تلميذ من الصف", &s}, b.str()));
          }));
    h.Post(R"(/teacher/classes/(\d+)/pupils/(\d+)/remove)",
           guarded(true, [this, id_at](const httplib::Request& req, httplib::Response& res, const Session& s) {
               int64_t id = id_at(req, 1);
               service_.remove_pupil(s.teacher_id, id, id_at(req, 2));
               see_other(res, "/teacher/classes/" + std::to_string(id));
           }));

    h.Get(R"(/teacher/classes/(\d+)/results)",
          guarded(false, [this, id_at](const httplib::Request& req, httplib::Response& res, const Session& s) {
              ClassInfo c = service_.class_of(s.teacher_id, id_at(req, 1));
              std::string base = "/teacher/classes/" + std::to_string(c.id);
              PeriodForm p = period_of(req);
              constexpr int per_page = 100;
              int64_t page_no = whole(req.get_param_value("page")).value_or(1);
              if (page_no < 1 || page_no > 1000000) page_no = 1;
              int total = service_.store().count_results(c.id, 0, p.period);
              auto results =
                  service_.store().results(c.id, 0, p.period, per_page, static_cast<int>((page_no - 1) * per_page));
              Html b;
              b.raw("<h1>نتائج ").name(c.name).raw("</h1><p class=\"links\"><a").attr("href", base).raw(">الصف</a><a");
              b.attr("href", base + "/results.csv" + (p.query().empty() ? "" : "?" + p.query()));
              b.raw(">تصدير CSV</a></p>");
              period_form(b, base + "/results", p);
              b.raw("<p class=\"small\">").text(period_text(p)).raw("، عدد الاختبارات: ").num(total).raw("</p>");
              if (results.empty())
                  b.raw("<p>لا نتائج في هذه المدة.</p>");
              else
                  results_table(b, results, c.id, true, true);
              int pages = (total + per_page - 1) / per_page;
              if (pages > 1) {
                  b.raw("<p class=\"links\">");
                  std::string q = p.query().empty() ? "" : p.query() + "&";
                  if (page_no > 1)
                      b.raw("<a")
                          .attr("href", base + "/results?" + q + "page=" + std::to_string(page_no - 1))
                          .raw(">الأحدث</a>");
                  b.raw("<span>الصفحة ").num(page_no).raw(" من ").num(pages).raw("</span>");
                  if (page_no < pages)
                      b.raw("<a")
                          .attr("href", base + "/results?" + q + "page=" + std::to_string(page_no + 1))
                          .raw(">الأقدم</a>");
                  b.raw("</p>");
              }
              send_page(res, 200, page({"نتائج " + c.name, &s}, b.str()));
          }));

    h.Get(R"(/teacher/classes/(\d+)/results/(\d+))",
          guarded(false, [this, id_at](const httplib::Request& req, httplib::Response& res, const Session& s) {
              ClassInfo c = service_.class_of(s.teacher_id, id_at(req, 1));
              auto r = service_.store().result(c.id, id_at(req, 2));
              if (!r) throw Refused(404, "no such result");
              std::string base = "/teacher/classes/" + std::to_string(c.id);
              Html b;
              b.raw("<h1>").text(subject(r->bank)).raw(": ").name(r->pupil_name).raw("</h1>");
              b.raw("<p class=\"links\"><a").attr("href", base + "/pupils/" + std::to_string(r->pupil_id));
              b.raw(">التلميذ</a><a").attr("href", base + "/results").raw(">النتائج</a></p>");
              b.raw("<p>").text(local_date(r->started)).raw("، المدة ").text(duration(r->ended - r->started));
              b.raw("، الدرجة <strong>").num(r->score).raw("٪</strong> (").text(r->grade).raw(")، ");
              b.num(r->right_count).raw(" صحيحة من ").num(r->question_count).raw(".</p>");
              b.raw("<table><thead><tr><th class=\"n\">#</th><th>السؤال كما رآه التلميذ</th><th>الخيارات</th>"
                    "<th>إجابة التلميذ</th><th>الإجابة الصحيحة</th><th class=\"n\"></th></tr></thead><tbody>");
              int i = 0;
              for (const auto& a : r->answers) {
                  b.raw("<tr><td class=\"n\">").num(++i).raw("</td><td>").text(a.question);
                  b.raw("<div class=\"small\">السؤال ")
                      .num(a.number)
                      .raw(" من ملف الأسئلة</div></td><td><ol class=\"choices\">");
                  for (size_t k = 0; k < a.choices.size(); ++k) {
                      b.raw(static_cast<int>(k) == a.chosen ? "<li class=\"chosen\">" : "<li>")
                          .text(a.choices[k])
                          .raw("</li>");
                  }
                  b.raw("</ol></td><td>").text(a.choices.at(static_cast<size_t>(a.chosen))).raw("</td><td>");
                  b.text(a.choices.at(static_cast<size_t>(a.right))).raw("</td><td class=\"n\">");
                  b.raw(a.correct ? "<span class=\"right\">صح</span>" : "<span class=\"wrong\">خطأ</span>");
                  b.raw("</td></tr>");
              }
              b.raw("</tbody></table>");
              send_page(res, 200, page({subject(r->bank) + ": " + r->pupil_name, &s}, b.str()));
          }));

    h.Get(R"(/teacher/classes/(\d+)/questions)",
          guarded(false, [this, id_at](const httplib::Request& req, httplib::Response& res, const Session& s) {
              ClassInfo c = service_.class_of(s.teacher_id, id_at(req, 1));
              std::string base = "/teacher/classes/" + std::to_string(c.id);
              PeriodForm p = period_of(req);
              auto stats = service_.store().question_stats(c.id, p.period);
              Html b;
              b.raw("<h1>الأسئلة الأصعب على ").name(c.name).raw("</h1><p class=\"links\"><a").attr("href", base);
              b.raw(">الصف</a></p>");
              period_form(b, base + "/questions", p);
              b.raw("<p class=\"small\">").text(period_text(p));
              b.raw(": الأسئلة مرتبة من أقلها إجابات صحيحة إلى أكثرها.</p>");
              if (stats.empty())
                  b.raw("<p>لا أسئلة في هذه المدة.</p>");
              else
                  hardest_table(b, stats, 0);
              send_page(res, 200, page({"الأسئلة الأصعب", &s}, b.str()));
          }));

    h.Get(R"(/teacher/classes/(\d+)/pupils/(\d+))",
          guarded(false, [this, id_at](const httplib::Request& req, httplib::Response& res, const Session& s) {
              ClassInfo c = service_.class_of(s.teacher_id, id_at(req, 1));
              auto pupil = service_.store().pupil(c.id, id_at(req, 2));
              if (!pupil) throw Refused(404, "no such pupil in the class");
              std::string base = "/teacher/classes/" + std::to_string(c.id);
              std::string me = base + "/pupils/" + std::to_string(pupil->id);
              PeriodForm p = period_of(req);
              auto results = service_.store().results(c.id, pupil->id, p.period, 0, 0);
              Html b;
              b.raw("<h1>").name(pupil->name).raw("</h1><p class=\"links\"><a").attr("href", base).raw(">");
              b.name(c.name).raw("</a><a").attr("href", me + "/report" + (p.query().empty() ? "" : "?" + p.query()));
              b.raw(">تقرير للطباعة</a></p>");
              period_form(b, me, p);
              b.raw("<h2>التقدم</h2>").raw(progress_chart(results));
              b.raw("<h2>الاختبارات</h2>");
              if (results.empty())
                  b.raw("<p>لا اختبارات في هذه المدة.</p>");
              else
                  results_table(b, results, c.id, false, true);
              send_page(res, 200, page({pupil->name, &s}, b.str()));
          }));

    // The printable reports: the class's (each pupil's summary, the hardest
    // questions, every quiz) and a pupil's (the chart and every quiz).
    auto report_head = [](Html& b, const std::string& title, const ClassInfo& c, const PeriodForm& p,
                          const std::string& action) {
        b.raw("<p class=\"noprint\"><button id=\"print\" type=\"button\">اطبع التقرير</button></p>");
        period_form(b, action, p);
        b.raw("<h1>").text(title).raw("</h1><p class=\"small\">الصف: ").name(c.name).raw(" · المدة: ");
        b.text(period_text(p)).raw(" · كُتب في ").text(local_date(std::time(nullptr))).raw("</p>");
    };
    h.Get(R"(/teacher/classes/(\d+)/report)",
          guarded(false, [this, id_at, report_head](const httplib::Request& req, httplib::Response& res,
                                                    const Session& s) {
              ClassInfo c = service_.class_of(s.teacher_id, id_at(req, 1));
              PeriodForm p = period_of(req);
              std::string base = "/teacher/classes/" + std::to_string(c.id);
              Html b;
              report_head(b, "تقرير الصف", c, p, base + "/report");
              auto sums = service_.store().summaries(c.id, p.period);
              b.raw("<h2>التلاميذ</h2><table><thead><tr><th>التلميذ</th><th class=\"n\">الاختبارات</th>"
                    "<th class=\"n\">المعدل</th><th class=\"n\">أعلى درجة</th><th class=\"n\">آخر اختبار</th>"
                    "</tr></thead><tbody>");
              for (const auto& x : sums) {
                  b.raw("<tr><td>").name(x.pupil.name).raw("</td><td class=\"n\">").num(x.quizzes).raw("</td>");
                  if (x.quizzes) {
                      b.raw("<td class=\"n\">").num(std::lround(x.average)).raw("٪</td><td class=\"n\">").num(x.best);
                      b.raw("٪</td><td class=\"n\">").text(local_date(x.last)).raw("</td></tr>");
                  } else {
                      b.raw("<td class=\"n\">–</td><td class=\"n\">–</td><td class=\"n\">–</td></tr>");
                  }
              }
              b.raw("</tbody></table>");
              auto stats = service_.store().question_stats(c.id, p.period);
              b.raw("<h2>الأسئلة الأصعب</h2>");
              if (stats.empty())
                  b.raw("<p>لا أسئلة في هذه المدة.</p>");
              else
                  hardest_table(b, stats, 10);
              // A page for each pupil who took a quiz in the period; the others
              // stand in the table above with none, and cost no sheet of paper.
              for (const auto& x : sums) {
                  if (!x.quizzes) continue;
                  auto results = service_.store().results(c.id, x.pupil.id, p.period, 0, 0);
                  if (results.empty()) continue;
                  b.raw("<section class=\"pupil-page\"><h2>").name(x.pupil.name).raw("</h2>");
                  b.raw(progress_chart(results));
                  results_table(b, results, c.id, false, false);
                  b.raw("</section>");
              }
              Frame f{"تقرير " + c.name, &s, true};
              send_page(res, 200, page(f, b.str()));
          }));
    h.Get(R"(/teacher/classes/(\d+)/pupils/(\d+)/report)",
          guarded(false,
                  [this, id_at, report_head](const httplib::Request& req, httplib::Response& res, const Session& s) {
                      ClassInfo c = service_.class_of(s.teacher_id, id_at(req, 1));
                      auto pupil = service_.store().pupil(c.id, id_at(req, 2));
                      if (!pupil) throw Refused(404, "no such pupil in the class");
                      PeriodForm p = period_of(req);
                      auto results = service_.store().results(c.id, pupil->id, p.period, 0, 0);
                      Html b;
                      report_head(b, "تقرير " + pupil->name, c, p,
                                  "/teacher/classes/" + std::to_string(c.id) + "/pupils/" + std::to_string(pupil->id) +
                                      "/report");
                      b.raw("<h2>التقدم</h2>").raw(progress_chart(results)).raw("<h2>الاختبارات</h2>");
                      if (results.empty())
                          b.raw("<p>لا اختبارات في هذه المدة.</p>");
                      else
                          results_table(b, results, c.id, false, false);
                      Frame f{"تقرير " + pupil->name, &s, true};
                      send_page(res, 200, page(f, b.str()));
                  }));

    // Every quiz of the period, one a line, for a spreadsheet: UTF-8 with a
    // byte order mark (so that the Arabic is read as such), CRLF lines.
    h.Get(R"(/teacher/classes/(\d+)/results\.csv)",
          guarded(false, [this, id_at](const httplib::Request& req, httplib::Response& res, const Session& s) {
              ClassInfo c = service_.class_of(s.teacher_id, id_at(req, 1));
              PeriodForm p = period_of(req);
              auto results = service_.store().results(c.id, 0, p.period, 0, 0);
              std::string out = "\xEF\xBB\xBF";
              out +=
                  "التلميذ,الاختبار,ملف الأسئلة,البداية,النهاية,المدة بالثواني,عدد الأسئلة,الصحيحة,الدرجة,التقدير\r\n";
              for (auto it = results.rbegin(); it != results.rend(); ++it) {
                  const Result& r = *it;
                  out += csv_field(r.pupil_name, true) + "," + csv_field(subject(r.bank), true) + "," +
                         csv_field(r.bank, true) + "," + local_date(r.started) + "," + local_date(r.ended) + "," +
                         std::to_string(r.ended - r.started) + "," + std::to_string(r.question_count) + "," +
                         std::to_string(r.right_count) + "," + std::to_string(r.score) + "," +
                         csv_field(r.grade, true) + "\r\n";
              }
              res.set_header("Content-Disposition",
                             "attachment; filename=\"class-" + std::to_string(c.id) + "-results.csv\"");
              res.set_header("Cache-Control", "no-store");
              res.set_content(out, "text/csv; charset=utf-8");
          }));

    // The administrator's page: the teachers' accounts, and a new one.
    h.Get("/teacher/admin", guarded(false, [this](const httplib::Request&, httplib::Response& res, const Session& s) {
              auto teachers = service_.teachers(s.teacher_id);
              Html b;
              b.raw("<h1>حسابات المعلمين</h1><table><thead><tr><th>اسم الدخول</th><th class=\"n\">الصفوف</th>"
                    "<th></th></tr></thead><tbody>");
              for (const auto& t : teachers) {
                  b.raw("<tr><td dir=\"ltr\">").text(t.login).raw("</td><td class=\"n\">");
                  b.num(static_cast<long long>(service_.store().classes(t.id).size())).raw("</td><td>");
                  b.raw(t.admin ? "المدير" : t.password_hash.empty() ? "بلا كلمة مرور" : "").raw("</td></tr>");
              }
              b.raw("</tbody></table><h2>معلم جديد</h2>");
              b.raw("<form class=\"line\" method=\"post\" action=\"/teacher/admin/teachers\">");
              csrf_field(b, s);
              b.raw("<label>اسم الدخول <input type=\"text\" name=\"login\" dir=\"ltr\" maxlength=\"32\" required>"
                    "</label><label>كلمة المرور <input type=\"password\" name=\"password\" minlength=\"8\" "
                    "autocomplete=\"new-password\" required></label><button>أنشئ الحساب</button></form>"
                    "<p class=\"small\">يدخل المعلم باسم الدخول وكلمة المرور هذين، ولا يرى إلا صفوفه.</p>");
              send_page(res, 200, page({"حسابات المعلمين", &s}, b.str()));
          }));
    h.Post("/teacher/admin/teachers",
           guarded(true, [this](const httplib::Request& req, httplib::Response& res, const Session& s) {
               service_.create_teacher(s.teacher_id, req.get_param_value("login"), req.get_param_value("password"));
               see_other(res, "/teacher/admin");
           }));

    // The same for programs: JSON, the session's cookie, and the CSRF token
    // in the X-CSRF-Token header for a change.
    auto json_call = [guarded](bool change, Handler fn) {
        return guarded(change, [fn](const httplib::Request& req, httplib::Response& res, const Session& s) {
            try {
                fn(req, res, s);
            } catch (const BadInput& e) {
                res.status = 400;
                res.set_content(nlohmann::json{{"error", e.what()}}.dump(), "application/json; charset=utf-8");
            } catch (const Refused& e) {
                res.status = e.status;
                res.set_content(nlohmann::json{{"error", e.what()}}.dump(), "application/json; charset=utf-8");
            }
        });
    };
    h.Get("/teacher/api/teachers",
          json_call(false, [this](const httplib::Request&, httplib::Response& res, const Session& s) {
              nlohmann::json list = nlohmann::json::array();
              for (const auto& t : service_.teachers(s.teacher_id))
                  list.push_back({{"id", t.id}, {"login", t.login}, {"admin", t.admin}});
              res.set_content(nlohmann::json{{"teachers", list}}.dump(), "application/json; charset=utf-8");
          }));
    h.Post("/teacher/api/teachers",
           json_call(true, [this](const httplib::Request& req, httplib::Response& res, const Session& s) {
               nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
               if (!body.is_object() || !body.contains("login") || !body["login"].is_string() ||
                   !body.contains("password") || !body["password"].is_string())
                   throw BadInput("the body must be a JSON object with login and password, both strings");
               std::string login = checked_login(body["login"].get<std::string>());
               int64_t id = service_.create_teacher(s.teacher_id, login, body["password"].get<std::string>());
               res.status = 201;
               res.set_content(nlohmann::json{{"id", id}, {"login", login}}.dump(), "application/json; charset=utf-8");
           }));

    // The class's lessons: the lesson editor's export file, uploaded whole.
    h.Post(R"(/teacher/classes/(\d+)/lessons)",
           guarded(true, [this, id_at](const httplib::Request& req, httplib::Response& res, const Session& s) {
               int64_t id = service_.class_of(s.teacher_id, id_at(req, 1)).id;
               if (!req.has_file("file")) throw BadInput("no lessons file was sent");
               service_.publish_lessons(s.teacher_id, id, req.get_file_value("file").content);
               see_other(res, "/teacher/classes/" + std::to_string(id));
           }));
}

} // namespace classroom
