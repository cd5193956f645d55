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
    // None of the letters of Jordan's name joins forward: spaces pad it.
    "  hGv]k  ", // الأردن
    "hgJuJJvhr", // الـعــراق
    "hgJ;,dJJj", // الـكويــت
    "hgfpJvdJk", // البحـريـن
    "rJJJ'JJJv", // قـــطـــر
    "hTlJJhvhj", // الإمــارات
    "uJJlJJJhk", // عــمـــان
    "hgJdJlJJk", // الـيـمــن
};

constexpr const char* const government_texts[5] = {
    "[li,vd",                // جمهوري (republic)
    "lg;d",                  // ملكي (monarchy)
    "[lhidvd",               // جماهيري (people's state)
    "us;vd",                 // عسكري (military)
    "b d,[] pde Ykih lpjgm", // لا يوجد حيث إنها محتلة (none, being occupied)
};

constexpr const char* const month_texts[15] = {
    nullptr,
    "dkhdv",  // يناير
    "tfvhdv", // فبراير
    "lhvs",   // مارس
    "Hfvdg",  // أبريل
    "lhd,",   // مايو
    "d,kd,",  // يونيو
    "d,gd,",  // يوليو
    "Hys's",  // أغسطس
    "sfjlfv", // سبتمبر
    "H;j,fv", // أكتوبر
    "k,tlfv", // نوفمبر
    "]dslfv", // ديسمبر
    "b d,[]", // لا يوجد (none)
    "uhl",    // عام (the year)
};

namespace {

// Facts of the general sheet: capital, area in square kilometres, form of
// government, independence day, neighbours (a second line continues the
// first where it is long).
constexpr general_sheet_row general_sheet_rows[country_count + 1] = {
    {nullptr, 0, 0, 0, 0, 0, nullptr, nullptr},
    {"k,h;a,'", 1030000, 3, 28, 11, 1960, // نواكشوط (country 1)
     "hg[.hzv ,hgskyhg ,hgwpvhx hgyvfdm", // الجزائر والسنغال والصحراء الغربية
     ",lhgd"},                            // ومالي
    {"hgvfh'", 446000, 1, 2, 3, 1956,     // الرباط (country 2)
     "hg[.hzv ,hgwpvhx hgyvfdm",          // الجزائر والصحراء الغربية
     nullptr},
    {"hg[.hzv", 2381000, 0, 5, 7, 1962,   // الجزائر (country 3)
     "gdfdh ,lhgd ,hgwpvhx hgyvfdm",      // ليبيا ومالي والصحراء الغربية
     ",l,vdjhkdh ,j,ks ,hglyvf ,hgkd[v"}, // وموريتانيا وتونس والمغرب والنيجر
    {"j,ks", 163000, 0, 20, 3, 1956,      // تونس (country 4)
     "hg[.hzv ,gdfdh",                    // الجزائر وليبيا
     nullptr},
    {"'vhfgs", 1759000, 2, 24, 12, 1951, // طرابلس (country 5)
     "hg[.hzv ,jah] ,lwv ,hgkd[v",       // الجزائر وتشاد ومصر والنيجر
     ",hgs,]hk ,j,ks"},                  // والسودان وتونس
    {"hgrhivm", 1001000, 0, 28, 2, 1922, // القاهرة (country 6)
     "tgs'dk ,gdfdh ,hgs,]hk",           // فلسطين وليبيا والسودان
     nullptr},
    {"hgov',l", 2505000, 3, 1, 1, 1956,    // الخرطوم (country 7)
     "Htvdrdh hg,s'n ,jah] ,lwv ,Yed,fdh", // أفريقيا الوسطى وتشاد ومصر وإثيوبيا
     ",;dkdh ,gdfdh ,H,yk]h ,.hzdv"},      // وكينيا وليبيا وأوغندا وزائير
    {"[df,jd", 22000, 0, 27, 6, 1977,      // جيبوتي (country 8)
     "Yed,fdh ,hgw,lhg",                   // إثيوبيا والصومال
     nullptr},
    {"lr]da,", 637000, 0, 1, 7, 1960, // مقديشو (country 9)
     "[df,jd ,Yed,fdh ,;dkdh",        // جيبوتي وإثيوبيا وكينيا
     nullptr},
    {"hgvdhq", 2149690, 1, 23, 9, 1932, // الرياض (country 10)
     "hguvhr ,hGv]k ,hg;,dj ,ulhk",     // العراق والأردن والكويت وعمان
     ",r'v ,hTlhvhj ,hgdlk"},           // وقطر والإمارات واليمن
    // Palestine's date is that of the declaration of independence.
    {"hgr]s", 27009, 4, 15, 11, 1988, // القدس (country 11)
     "lwv ,hGv]k ,gfkhk ,s,vdh",      // مصر والأردن ولبنان وسوريا
     nullptr},
    {"fdv,j", 10400, 0, 22, 11, 1943, // بيروت (country 12)
     "tgs'dk ,s,vdh",                 // فلسطين وسوريا
     nullptr},
    {"]lar", 185180, 0, 17, 4, 1946,    // دمشق (country 13)
     "hguvhr ,tgs'dk ,hGv]k ,gfkhk",    // العراق وفلسطين والأردن ولبنان
     ",jv;dh"},                         // وتركيا
    {"ulhk", 91880, 1, 25, 5, 1946,     // عمان (country 14)
     "hguvhr ,tgs'dk ,hgsu,]dm ,s,vdh", // العراق وفلسطين والسعودية وسوريا
     nullptr},
    {"fy]h]", 434920, 0, 3, 10, 1932,  // بغداد (country 15)
     "Ydvhk ,hgsu,]dm ,hGv]k ,hg;,dj", // إيران والسعودية والأردن والكويت
     ",s,vdh ,jv;dh"},                 // وسوريا وتركيا
    {"hg;,dj", 17820, 1, 19, 6, 1961,  // الكويت (country 16)
     "hguvhr ,hgsu,]dm",               // العراق والسعودية
     nullptr},
    {"hglkhlm", 620, 1, 15, 8, 1971, // المنامة (country 17)
     "b d,[] Gkih [.v",              // لا يوجد لأنها جزر
     nullptr},
    {"hg],pm", 11000, 1, 3, 9, 1971, // الدوحة (country 18)
     "hgsu,]dm ,hTlhvhj",            // السعودية والإمارات
     nullptr},
    {"Hf, /fd", 83600, 1, 2, 12, 1971, // أبو ظبي (country 19)
     "ulhk ,hgsu,]dm ,r'v",            // عمان والسعودية وقطر
     nullptr},
    {"lsr'", 212460, 1, 0, 14, 1650, // مسقط (country 20)
     "hgsu,]dm ,hTlhvhj ,hgdlk",     // السعودية والإمارات واليمن
     nullptr},
    {"wkuhx", 527970, 0, 22, 5, 1990, // صنعاء (country 21)
     "ulhk ,hgsu,]dm",                // عمان والسعودية
     nullptr},
};

// Facts of the resources sheet: oil output in hundredths of a million tonnes a
// year (0: none; Kuwait and Iraq: their output of 1989, before the war),
// then crops, minerals, exports and imports.
constexpr resources_sheet_row resources_sheet_rows[country_count + 1] = {
    {0, {nullptr, nullptr, nullptr, nullptr}},
    {0,                                 // 1
     {"hgjlv ,hg`vm hgvtdum",           // التمر والذرة الرفيعة
      "hgp]d]",                         // الحديد
      "hgp]d] hgohl ,hgsl; hglpt,/",    // الحديد الخام والسمك المحفوظ
      "hgfjv,g ,hBbj hgerdgm"}},        // البترول والآلات الثقيلة
    {2,                                 // 2
     {"hgrlp ,hgaudv",                  // القمح والشعير
      "hgt,sthj ,hgp]d]",               // الفوسفات والحديد
      "hGy`dm hglpt,/m ,hgt,sthj",      // الأغذية المحفوظة والفوسفات
      "hg,r,]"}},                       // الوقود
    {5500,                              // 3
     {"hgrlp ,hgaudv",                  // القمح والشعير
      "hgt,sthj ,hgp]d]",               // الفوسفات والحديد
      "hgfjv,g ,hgyh. hg'fdud",         // البترول والغاز الطبيعي
      "hG],hj hbsjib;dm"}},             // الأدوات الاستهلاكية
    {500,                               // 4
     {"hgrlp ,hg.dj,k",                 // القمح والزيتون
      "hgt,sthj ,hgp]d]",               // الفوسفات والحديد
      "hgt,sthj ,lkj[hj hgfjv,g",       // الفوسفات ومنتجات البترول
      "hBbj hgwkhudm"}},                // الآلات الصناعية
    {7200,                              // 5
     {"hgrlp ,hgaudv ,hg.dj,k",         // القمح والشعير والزيتون
      "lp],]m []h",                     // محدودة جدا
      "hgfjv,g ,lajrhji ,hgyh.",        // البترول ومشتقاته والغاز
      "hBbj ,,shzg hgl,hwbj"}},         // الآلات ووسائل المواصلات
    {4340,                              // 6
     {"hgrlp ,hg`vm ,hGv. ,hgr'k",      // القمح والذرة والأرز والقطن
      "hgp]d] ,hgt,sthj ,hglkykd.",     // الحديد والفوسفات والمنغنيز
      "hgfjv,g ,hgr'k",                 // البترول والقطن
      "hBbj ,hGoahf"}},                 // الآلات والأخشاب
    {0,                                 // 7
     {"hg`vm hgvtdum ,hgwly",           // الذرة الرفيعة والصمغ
      "ohl hg;v,l",                     // خام الكروم
      "hgr'k ,hgwly hguvfd",            // القطن والصمغ العربي
      "hgfjv,g ,hBbj"}},                // البترول والآلات
    {0,                                 // 8
     {"b d,[]",                         // لا يوجد
      "b d,[]",                         // لا يوجد
      "hg[g,] ,hgri,m",                 // الجلود والقهوة
      "hgfjv,g ,hglkj[hj hgy`hzdm"}},   // البترول والمنتجات الغذائية
    {0,                                 // 9
     {"hgl,. ,hgr'k ,hgt,g",            // الموز والقطن والفول
      "b d,[]",                         // لا يوجد
      "hglhadm ,hgl,.",                 // الماشية والموز
      "hglks,[hj ,hgfjv,g"}},           // المنسوجات والبترول
    {41000,                             // 10
     {"hgrlp ,hgjlv ,hgth;im",          // القمح والتمر والفاكهة
      "lp],]m []h",                     // محدودة جدا
      "hgfjv,g",                        // البترول
      "hGy`dm ,hBbj"}},                 // الأغذية والآلات
    {0,                                 // 11
     {"hgrlp ,hgaudv ,hgr'k",           // القمح والشعير والقطن
      "b d,[]",                         // لا يوجد
      "hgt,h;i ,hglks,[hj",             // الفواكه والمنسوجات
      "hBbj ,hgfjv,g"}},                // الآلات والبترول
    {0,                                 // 12
     {"hgth;im",                        // الفاكهة
      "b d,[]",                         // لا يوجد
      "hglks,[hj ,hgt,h;i",             // المنسوجات والفواكه
      "hgfjv,g"}},                      // البترول
    {2200,                              // 13
     {"hgrlp ,hgaudv ,hgr'k",           // القمح والشعير والقطن
      "hgt,sthj",                       // الفوسفات
      "hgfjv,g ,hglks,[hj",             // البترول والمنسوجات
      "hgfjv,g ,hgluh]k"}},             // البترول والمعادن
    {0,                                 // 14
     {"hgrlp ,hGa[hv hglelvm",          // القمح والأشجار المثمرة
      "hgt,sthj ,hgf,jhs",              // الفوسفات والبوتاس
      "hGy`dm ,hgt,sthj",               // الأغذية والفوسفات
      "hglks,[hj ,hgsdhvhj"}},          // المنسوجات والسيارات
    {13900,                             // 15
     {"hgrlp ,hgaudv ,hgr'k",           // القمح والشعير والقطن
      "hgt,sthj",                       // الفوسفات
      "hgfjv,g ,hgjlv",                 // البترول والتمر
      "hGy`dm"}},                       // الأغذية
    {8900,                              // 16
     {"b d,[]",                         // لا يوجد
      "b d,[]",                         // لا يوجد
      "hgfjv,g",                        // البترول
      "hGy`dm ,hgsdhvhj"}},             // الأغذية والسيارات
    {400,                               // 17
     {"b d,[]",                         // لا يوجد
      "b d,[]",                         // لا يوجد
      "hgfjv,g ,hGg,lkd,l",             // البترول والألومنيوم
      "hBbj"}},                         // الآلات
    {1950,                              // 18
     {"hgth;im ,hgjlv",                 // الفاكهة والتمر
      "b d,[]",                         // لا يوجد
      "hgfjv,g ,hGsl]m",                // البترول والأسمدة
      "hgl,h] hgy`hzdm ,hgpd,hkhj"}},   // المواد الغذائية والحيوانات
    {11000,                             // 19
     {"hgkodg",                         // النخيل
      "b d,[]",                         // لا يوجد
      "hgfjv,g ,hGslh;",                // البترول والأسماك
      "hGy`dm ,hBbj"}},                 // الأغذية والآلات
    {3500,                              // 20
     {"hgjlv ,hggdl,k ,hgl,. ,hgfvsdl", // التمر والليمون والموز والبرسيم
      "hgkphs",                         // النحاس
      "hgfjv,g ,hgkphs",                // البترول والنحاس
      "hBbj ,,shzg hgl,hwbj"}},         // الآلات ووسائل المواصلات
    {900,                               // 21
     {"hgfk ,hg`vm ,hgr'k",             // البن والذرة والقطن
      "b d,[]",                         // لا يوجد
      "hgfjv,g ,hgfk ,hgr'k",           // البترول والبن والقطن
      "hBbj hgerdgm ,hglpv;hj"}},       // الآلات الثقيلة والمحركات
};

// Population in thousands for 1980, 1991, 1992, 1993 and 2000, the yearly
// growth in percent, and the people per square kilometre of 1993, the year
// whose population the sheet shows.
constexpr chart_row chart_rows[country_count + 1] = {
    {{0, 0, 0, 0, 0}, 0.0f, 0},
    {{1548, 1996, 2058, 2122, 2627}, 3.1f, 2},       // 1
    {{19082, 26182, 26732, 27293, 31567}, 2.1f, 61}, // 2
    {{18666, 26022, 26673, 27339, 32498}, 2.5f, 11}, // 3
    {{6329, 8276, 8450, 8627, 9978}, 2.1f, 53},      // 4
    {{3054, 4351, 4482, 4616, 5677}, 3.0f, 3},       // 5
    {{40546, 54452, 55704, 56986, 66818}, 2.3f, 57}, // 6
    {{19499, 27220, 28037, 28878, 35516}, 3.0f, 12}, // 7
    {{261, 346, 355, 364, 436}, 2.6f, 17},           // 8
    {{5352, 6709, 6930, 7159, 8986}, 3.3f, 11},      // 9
    {{9372, 17870, 18621, 19403, 25878}, 4.2f, 9},   // 10
    {{1794, 2576, 2692, 2812, 3827}, 4.5f, 104},     // 11
    {{2669, 3385, 3432, 3480, 3836}, 1.4f, 335},     // 12
    {{8704, 12966, 13459, 13970, 18138}, 3.8f, 75},  // 13
    {{2181, 3413, 3556, 3706, 4942}, 4.2f, 40},      // 14
    {{13043, 19525, 20286, 21078, 27551}, 3.9f, 48}, // 15
    {{1370, 1363, 1465, 1574, 2604}, 7.5f, 88},      // 16
    {{337, 537, 554, 572, 713}, 3.2f, 923},          // 17
    {{229, 518, 545, 574, 824}, 5.3f, 52},           // 18
    {{980, 2390, 2526, 2670, 3936}, 5.7f, 32},       // 19
    {{984, 1534, 1588, 1643, 2091}, 3.5f, 8},        // 20
    {{8843, 10063, 10385, 10717, 13361}, 3.2f, 20},  // 21
};

// Units of the currency for one US dollar in January 1992 (the official rate
// where a country had several), as precise as its source gives it, the
// currency, and the hours ahead of Greenwich.
constexpr money_row money_rows[country_count + 1] = {
    {0.0f, nullptr, 0},   {81.45f, "H,rdm", 0}, // أوقية (country 1)
    {8.5f, "]vil", 0},                          // درهم (country 2)
    {22.1f, "]dkhv", 1},                        // دينار (country 3)
    {0.9f, "]dkhv", 1},                         // دينار (country 4)
    {0.28f, "]dkhv", 2},                        // دينار (country 5)
    {3.33f, "[kdi", 2},                         // جنيه (country 6)
    {15.0f, "[kdi", 2},                         // جنيه (country 7)
    {177.72f, "tvk;", 3},                       // فرنك (country 8)
    {2620.0f, "agk", 3},                        // شلن (country 9)
    {3.75f, "vdhg", 3},                         // ريال (country 10)
    {2.32f, "ad;g", 2},                         // شيكل (country 11)
    {879.0f, "gdvm", 2},                        // ليرة (country 12)
    {11.225f, "gdvm", 2},                       // ليرة (country 13)
    {0.68f, "]dkhv", 2},                        // دينار (country 14)
    {0.31f, "]dkhv", 3},                        // دينار (country 15)
    {0.29f, "]dkhv", 3},                        // دينار (country 16)
    {0.38f, "]dkhv", 3},                        // دينار (country 17)
    {3.64f, "vdhg", 3},                         // ريال (country 18)
    {3.67f, "]vil", 4},                         // درهم (country 19)
    {0.39f, "vdhg", 4},                         // ريال (country 20)
    {12.01f, "vdhg", 3},                        // ريال (country 21)
};

constexpr int row_of(int c) { return valid_country(c) ? c : 0; }

} // namespace

const general_sheet_row& general_sheet_of(int c) { return general_sheet_rows[row_of(c)]; }
const resources_sheet_row& resources_sheet_of(int c) { return resources_sheet_rows[row_of(c)]; }
const chart_row& chart_of(int c) { return chart_rows[row_of(c)]; }
const money_row& money_of(int c) { return money_rows[row_of(c)]; }

} // namespace geography
