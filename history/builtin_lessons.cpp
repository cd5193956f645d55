#include "history/builtin_lessons.h"

namespace history {

const char* const show_all_label = "sv] [ldu hGp]he";    // سرد جميع الأحداث
const char* const sadrel_show_all_label = "[ldu hGp]he"; // جميع الأحداث

namespace {
constexpr marker none = no_marker;
constexpr marker mecca = {490, 102};
constexpr marker medina = {489, 87};
constexpr marker baghdad = {516, 52};
constexpr marker sham = {451, 57};
constexpr marker iraq = {501, 47};
constexpr marker egypt = {419, 69};
constexpr marker siffin = {480, 27}; // on the Euphrates west of al-Raqqa
} // namespace

const builtin_lesson builtin_lessons[builtin_count] = {
    // The life of the Prophet.
    {"sadrel",
     list_form::two_column,
     12,
     {
         "l,g] hgvs,g",  // مولد الرسول
         "hgvshgm",      // الرسالة
         "rvda ,hTsbl",  // قريش والإسلام
         "i[vm hgvs,g",  // هجرة الرسول
         "y.,m f]v",     // غزوة بدر
         "y.,m Hp]",     // غزوة أحد
         "y.,m hgok]r",  // غزوة الخندق
         "wgp hgp]dfdm", // صلح الحديبية
         "tjp l;m",      // فتح مكة
         "p[m hg,]hu",   // حجة الوداع
         ",thm hgvs,g",  // وفاة الرسول
         "[ldu hGp]he",  // جميع الأحداث
     },
     {mecca, mecca, mecca, mecca, {489, 93}, {481, 82}, medina, medina, mecca, mecca, medina},
     {none, none, none, medina, none, none, none, none, none, none, none},
     nullptr},
    // The Umayyad state.
    {"kint",
     list_form::two_column,
     10,
     {
         "jHsds hg],gm hGl,dm",    // تأسيس الدولة الأموية
         "tjp lh ,vhx hgkiv",      // فتح ما وراء النهر
         "tjp fb] hgsk]",          // فتح بلاد السند
         "tjp Nsdh hgwyvn",        // فتح آسيا الصغرى
         "lph,gm tjp hgrs'k'dkdm", // محاولة فتح القسطنطينية
         "tjp alhg Htvdrdm",       // فتح شمال أفريقية
         "tjp hGk]gs",             // فتح الأندلس
         "lph,gm tjp fb] hgtvk[m", // محاولة فتح بلاد الفرنجة
         "hkidhv hg],gm hGl,dm",   // انهيار الدولة الأموية
         "sv] [ldu hGp]he",        // سرد جميع الأحداث
     },
     {{460, 44}, {626, 8}, none, {514, 8}, {374, 20}, {300, 26}, {222, 8}, none, {460, 44}},
     {none, none, none, none, none, {156, 42}, none, none, none},
     nullptr},
    // The Abbasid state.
    {"dulm",
     list_form::one_column,
     6,
     {
         "rdhl hgobtm hgufhsdm", // قيام الخلافة العباسية
         "hguwv hgufhsd hG,g",   // العصر العباسي الأول
         "Hf, [utv hglkw,v",     // أبو جعفر المنصور
         "ihv,k hgvad]",         // هارون الرشيد
         "hguwv hgufhsd hgehkd", // العصر العباسي الثاني
         "sv] [ldu hGp]he",      // سرد جميع الأحداث
     },
     {baghdad, baghdad, baghdad, baghdad, baghdad},
     {none, none, none, none, none},
     nullptr},
    // Abu Bakr al-Siddiq.
    {"tavorin",
     list_form::headed,
     6,
     {
         "j,gd hgobtm",         // تولي الخلافة
         "hgrqhx ugn hglvj]dk", // القضاء على المرتدين
         "jlid] tjp hguvhr",    // تمهيد فتح العراق
         "jlid] tjp hgahl",     // تمهيد فتح الشام
         ",thm Hfd f;v",        // وفاة أبي بكر
         "sv] [ldu hGp]he",     // سرد جميع الأحداث
     },
     {medina, {500, 81}, iraq, sham, medina},
     {none, none, none, none, none},
     "Hf, f;v hgw]dr :", // أبو بكر الصديق :
     400,
     418},
    // Umar ibn al-Khattab.
    {"pelu",
     list_form::headed,
     6,
     {
         "j,gd hgobtm",        // تولي الخلافة
         "Y;lhg tjp hgahl",    // إكمال فتح الشام
         "Y;lhg tjp hguvhr",   // إكمال فتح العراق
         "tjp lwv",            // فتح مصر
         ",thm ulv fk hgo'hf", // وفاة عمر بن الخطاب
         "sv] [ldu hGp]he",    // سرد جميع الأحداث
     },
     {medina, sham, iraq, egypt, medina},
     {none, none, none, none, none},
     "ulv fk hgo'hf :", // عمر بن الخطاب :
     400,
     418},
    // Uthman ibn Affan.
    {"ridesk",
     list_form::headed,
     5,
     {
         "j,gd hgobtm",          // تولي الخلافة
         "Hulhg uelhk hg]hogdm", // أعمال عثمان الداخلية
         "Hulhg uelhk hgpvfdm",  // أعمال عثمان الحربية
         ",thm uelhk",           // وفاة عثمان
         "sv] [ldu hGp]he",      // سرد جميع الأحداث
     },
     {medina, {419, 49}, egypt, medina},
     {none, mecca, {441, 43}, none},
     "uelhk fk uthk :", // عثمان بن عفان :
     400,
     418},
    // Ali ibn Abi Talib.
    {"vos",
     list_form::headed,
     6,
     {
         "j,gd hgobtm",     // تولي الخلافة
         "l,rum hg[lg",     // موقعة الجمل
         "l,rum wtdk",      // موقعة صفين
         "l,rum hgkiv,hk",  // موقعة النهروان
         "lrjg ugd",        // مقتل علي
         "sv] [ldu hGp]he", // سرد جميع الأحداث
     },
     {medina, {534, 64}, siffin, {518, 52}, {516, 56}},
     {none, none, none, none, none},
     "ugd fk Hfd 'hgf :", // علي بن أبي طالب :
     380,
     398},
};

} // namespace history
