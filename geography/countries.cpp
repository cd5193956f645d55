#include "geography/countries.h"

namespace geography {

constexpr const char* const country_names[country_count + 1] = {
    "",
    "l,vdjhkdh", // موريتانيا
    "hgJlJyJvf", // الـمـغـرب
    "hg[J.hzJv", // الجـزائـر
    "jJJJ,kJJs", // تـــونــس
    "gJdJfJdJh", // لـيـبـيـا
    "lJJJwJJJv", // مـــصـــر
    "hgJsJ,]hk", // الـسـودان
    "[JdJf,jJd", // جـيـبوتـي
    "hgJwJ,lhg", // الـصـومال
    "hgsu,]dJm", // السعوديـة
    "tgJsJ'dJk", // فلـسـطيـن
    "gJfJkJJhk", // لـبـنــان
    "sJJ,vdJJh", // ســوريــا
    "hGv]JJJJk", // الأردــــن
    "hgJuJJvhr", // الـعــراق
    "hgJ;,dJJj", // الـكويــت
    "hgfpJvdJk", // البحـريـن
    "rJJJ'JJJv", // قـــطـــر
    "hTlJJhvhj", // الإمــارات
    "uJJlJJJhk", // عــمـــان
    "hgJdJlJJk", // الـيـمــن
};

} // namespace geography
