#include "lessonedit/texts.h"

namespace lessonedit {

const char* const editor_title = "lpvv hg]v,s"; // محرر الدروس
const char* const editor_entries[2] = {
    "wtphj ]vs", // صفحات درس
    "hgtivs",    // الفهرس
};
const char* const pages_description[2] = {
    "Yqhtm wtpm Ygn ]vs H, p`t wtpm lki", // إضافة صفحة إلى درس أو حذف صفحة منه
    "ggwtpm uk,hk ,kw ,ublm ugn hgovd'm", // للصفحة عنوان ونص وعلامة على الخريطة
};
const char* const catalogue_description[7] = {
    "Yqhtm ]vs Ygn hgtivs H, p`t ]vs lki", // إضافة درس إلى الفهرس أو حذف درس منه
    "dql hgtivs hekd uav ]vsh ugn hG;ev",  // يضم الفهرس اثني عشر درسا على الأكثر
    ",g;g ]vs uk,hk ,hsl lgt bjdkd",       // ولكل درس عنوان واسم ملف لاتيني
    "lk pvt Ygn elhkdm Hpvt H, Hvrhl",     // من حرف إلى ثمانية أحرف أو أرقام
    "hpt/ hgtivs rfg Hk jov[ lki",         // احفظ الفهرس قبل أن تخرج منه
    ",Yb qhuj hgjyddvhj ;gih",             // وإلا ضاعت التغييرات كلها
    ",j/iv hg]v,s td fvkhl[ hgjhvdo",      // وتظهر الدروس في برنامج التاريخ
};
// The gap after اضغط holds Enter, the room after وللخروج holds Esc.
const char* const footer_text = "hojv fhGsil ,hqy'      ,ggov,["; // اختر بالأسهم واضغط      وللخروج
const char* const footer_latin = " Esc              Enter";

const char* const catalogue_title = "tivs hg]v,s hglqhtm"; // فهرس الدروس المضافة
const char* const command_labels[4] = {
    "Yqhtm ]vs",  // إضافة درس
    "p`t ]vs",    // حذف درس
    "pt/ hgtivs", // حفظ الفهرس
    "ov,[",       // خروج
};
// Rows 10 to 12 hold their digits in drawing order.
const char* const row_numbers[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "01", "11", "21"};
const char* const full_message[2] = {
    "hgtivs lljgz : tdi hekh uav ]vsh",          // الفهرس ممتلئ : فيه اثنا عشر درسا
    "hp`t ]vsh rfg Hk jqdt ydvi> hqy' Hd ltjhp", // احذف درسا قبل أن تضيف غيره. اضغط أي مفتاح
};
const char* const field_labels[2] = {
    "uk,hk hg]vs :", // عنوان الدرس :
    "hsl hglgt :",   // اسم الملف :
};
const char* const empty_message[2] = {
    "hgtivs thvy : b ]vs tdi gjp`ti", // الفهرس فارغ : لا درس فيه لتحذفه
    "hqy' Hd ltjhp ggu,]m",           // اضغط أي مفتاح للعودة
};
const char* const remove_prompt = "hojv hg]vs fhGsil ,hqy' hT]ohg gp`ti"; // اختر الدرس بالأسهم واضغط الإدخال لحذفه
const char* const unsaved_question[2] = {
    "gl jpt/ hgjyddvhj : hqy'       ggov,[ ],k pt/", // لم تحفظ التغييرات : اضغط       للخروج دون حفظ
    "H, hqy'     ggu,]m Ygn hgtivs",                 // أو اضغط     للعودة إلى الفهرس
};

const char* const page_entries[2] = {
    "Yqhtm wtpm", // إضافة صفحة
    "p`t wtpm",   // حذف صفحة
};
const char* const add_page_description[7] = {
    "jqht hgwtpm td Nov hg]vs",           // تضاف الصفحة في آخر الدرس
    "h;jf hsl lgt hg]vs el uk,hk hgwtpm", // اكتب اسم ملف الدرس ثم عنوان الصفحة
    "el kw hgwtpm : sjm uav s'vh ugn",    // ثم نص الصفحة : ستة عشر سطرا على
    "hG;ev ,ebe,k pvth td ;g s'v",        // الأكثر وثلاثون حرفا في كل سطر
    "el pv; hgublm ugn hgovd'm Ygn",      // ثم حرك العلامة على الخريطة إلى
    "hgl;hk hg`d jjp]e uki hgwtpm",       // المكان الذي تتحدث عنه الصفحة
    ",g]vs []d] h;jf hsl lgt []d]",       // ولدرس جديد اكتب اسم ملف جديد
};
const char* const remove_page_description[4] = {
    "h;jf hsl lgt hg]vs",       // اكتب اسم ملف الدرس
    "el hojv hgwtpm fhGsil",    // ثم اختر الصفحة بالأسهم
    ",hqy' hT]ohg gp`tih",      // واضغط الإدخال لحذفها
    "H, hgov,[ ggu,]m ],k p`t", // أو الخروج للعودة دون حذف
};
const char* const lesson_name_prompt = "hsl lgt hg]vs :"; // اسم ملف الدرس :
const char* const page_title_prompt = "uk,hk hgwtpm :";   // عنوان الصفحة :
const char* const text_instructions[6] = {
    "kw hgwtpm",         // نص الصفحة
    "JJJJJJJJJ",         // the heading's underline
    "h;jf s'vh fu] s'v", // اكتب سطرا بعد سطر
    "hqy'",              // اضغط (Enter)
    "ggs'v hgjhgd",      // للسطر التالي
    ",Tkihx hgkw hqy'",  // ولإنهاء النص اضغط (Esc)
};
const char* const text_latin[2] = {"Enter", "Esc"};
const char* const marker_instructions[3] = {
    "pv; hgublm fhGsil Ygn l;hk hgwtpm el hqy'", // حرك العلامة بالأسهم إلى مكان الصفحة ثم اضغط
    "gjefdjih td l;hkih",                        // لتثبيتها في مكانها (after Esc)
    ",i`i hgublm j,lq td hg]vs uk] uvq hgwtpm", // وهذه العلامة تومض في الدرس عند عرض الصفحة
};
const char* const marker_latin = "Esc";
const char* const title_taken_message[2] = {
    "td i`h hg]vs wtpm fi`h hguk,hk",  // في هذا الدرس صفحة بهذا العنوان
    "h;jf uk,hkh ydvi> hqy' Hd ltjhp", // اكتب عنوانا غيره. اضغط أي مفتاح
};
const char* const lesson_full_message[2] = {
    "td i`h hg]vs Yp]n uavm wtpm",   // في هذا الدرس إحدى عشرة صفحة
    ",b l;hk gydvih> hqy' Hd ltjhp", // ولا مكان لغيرها. اضغط أي مفتاح
};

const char* const no_such_lesson =
    "b lgt ]vs fi`h hbsl : h;jf hsl lgt l,[,]"; // لا ملف درس بهذا الاسم : اكتب اسم ملف موجود
const char* const no_pages_message[2] = {
    "b wtphj gi`h hg]vs : Hqt wtphji H,b", // لا صفحات لهذا الدرس : أضف صفحاته أولا
    "td rhzlm wtphj ]vs> hqy' Hd ltjhp",   // في قائمة صفحات درس. اضغط أي مفتاح
};

const char* const empty_lesson_message[2] = {
    "b wtphj td i`h hg]vs gjp`tih",      // لا صفحات في هذا الدرس لتحذفها
    "hqy' Hd ltjhp gf]x hglpvv lk []d]", // اضغط أي مفتاح لبدء المحرر من جديد
};
// The keys in the gaps of unsaved_question, in Latin: x, y of each, the
// letters as far from the word on their left as from the one on their right.
const key_name unsaved_keys[2] = {{"Enter", 257, 317}, {"Esc", 499, 338}};
const char* const file_error_message[2] = {
    "ju`v tjp hglgt :",                  // تعذر فتح الملف :
    "hqy' Hd ltjhp gf]x hglpvv lk []d]", // اضغط أي مفتاح لبدء المحرر من جديد
};
const char* const damaged_notice[2] = {
    "ju`vj rvhxm hgtivs ;gi : fuq ]v,si b j/iv", // تعذرت قراءة الفهرس كله : بعض دروسه لا تظهر
    ",sdsHg; hglpvv rfg p`tih> hqy' Hd ltjhp", // وسيسألك المحرر قبل حذفها. اضغط أي مفتاح
};
const char* const damaged_save_question[2] = {
    "gl drvH hgtivs ;gi : hgpt/ dp`t lh gl d/iv", // لم يقرأ الفهرس كله : الحفظ يحذف ما لم يظهر
    "hqy' hT]ohg ggpt/ H, hgov,[ Tfrhx hglgt", // اضغط الإدخال للحفظ أو الخروج لإبقاء الملف
};

const char* const line_placeholder = "     ";

} // namespace lessonedit
