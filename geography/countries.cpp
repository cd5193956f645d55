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
    {"k,h;a,'", 1030000, 3, 28, 11, 1960,   // نواكشوط (country 1)
     "hg[.hzv , hgskyhg , hgwpvhx hgyvfdm", // الجزائر و السنغال و الصحراء الغربية
     ", lhgd"},                             // و مالي
    {"hgvfh'", 446000, 1, 2, 3, 1956,       // الرباط (country 2)
     "hg[.hzv , hgwpvhx hgyvfdm",           // الجزائر و الصحراء الغربية
     nullptr},
    {"hg[.hzv", 2381000, 0, 5, 7, 1962,       // الجزائر (country 3)
     "gdfdh , lhgd , hgwpvhx hgyvfdm",        // ليبيا و مالي و الصحراء الغربية
     ", l,vdjhkdh , j,ks , hglyvf , hgkd[v"}, // و موريتانيا و تونس و المغرب و النيجر
    {"j,ks", 163000, 0, 20, 3, 1956,          // تونس (country 4)
     "hg[.hzv , gdfdh",                       // الجزائر و ليبيا
     nullptr},
    {"'vhfgs", 1759000, 2, 24, 12, 1951, // طرابلس (country 5)
     "hg[.hzv , jah] , lwv , hgkd[v",    // الجزائر و تشاد و مصر و النيجر
     ", hgs,]hk , j,ks"},                // و السودان و تونس
    {"hgrhivm", 1001000, 0, 28, 2, 1922, // القاهرة (country 6)
     "tgs'dk , gdfdh , hgs,]hk",         // فلسطين و ليبيا و السودان
     nullptr},
    {"hgov',l", 2505000, 3, 1, 1, 1956,       // الخرطوم (country 7)
     "Htvdrdh hg,s'n , jah] , lwv , Yed,fdh", // أفريقيا الوسطى و تشاد و مصر و إثيوبيا
     ", ;dkdh ,gdfdh , H,yk]h , .hzdv"},      // و كينيا وليبيا و أوغندا و زائير
    {"[df,jd", 22000, 0, 27, 6, 1977,         // جيبوتي (country 8)
     "Yed,fdh , hgw,lhg",                     // إثيوبيا و الصومال
     nullptr},
    {"lr]da,", 637000, 0, 1, 6, 1960, // مقديشو (country 9)
     "[df,jd , Yed,fdh , ;dkdh",      // جيبوتي و إثيوبيا و كينيا
     nullptr},
    {"hgvdhq", 2149690, 1, 23, 9, 1932, // الرياض (country 10)
     "hguvhr , hGv]k , hg;,dj , ulhk",  // العراق و الأردن و الكويت و عمان
     ", r'v , hTlhvhj , hgdlk"},        // و قطر و الإمارات و اليمن
    {"hgr]s", 27009, 4, 0, 13, 0,       // القدس (country 11)
     "lwv , hGv]k , gfkhk , s,vdh",     // مصر و الأردن و لبنان و سوريا
     nullptr},
    {"fdv,j", 10400, 0, 22, 11, 1943, // بيروت (country 12)
     "tgs'dk , s,vdh",                // فلسطين و سوريا
     nullptr},
    {"]lar", 185180, 0, 17, 4, 1946,       // دمشق (country 13)
     "hguvhr , tgs'dk , hGv]k , gfkhk",    // العراق و فلسطين و الأردن و لبنان
     ", jv;dh"},                           // و تركيا
    {"ulhk", 91880, 1, 25, 5, 1946,        // عمان (country 14)
     "hguvhr , tgs'dk , hgsu,]dm , s,vdh", // العراق و فلسطين و السعودية و سوريا
     nullptr},
    {"fy]h]", 434920, 0, 3, 10, 1932,     // بغداد (country 15)
     "Ydvhk , hgsu,]dm , hGv]k , hg;,dj", // إيران و السعودية و الأردن و الكويت
     ", s,vdh , jv;dh"},                  // و سوريا و تركيا
    {"hg;,dj", 17820, 1, 19, 6, 1961,     // الكويت (country 16)
     "hguvhr , hgsu,]dm",                 // العراق و السعودية
     nullptr},
    {"hglkhlm", 620, 1, 15, 8, 1971, // المنامة (country 17)
     "b d,[] Gkih [.dvm",            // لا يوجد لأنها جزيرة
     nullptr},
    {"hg],pm", 11000, 1, 3, 9, 1971, // الدوحة (country 18)
     "hgsu,]dm , hTlhvhj",           // السعودية و الإمارات
     nullptr},
    {"Hf, /fd", 83600, 1, 2, 12, 1971, // أبو ظبي (country 19)
     "ulhk , hgsu,]dm , r'v",          // عمان و السعودية و قطر
     nullptr},
    {"lsr'", 212460, 1, 0, 14, 1650, // مسقط (country 20)
     "hgsu,]dm , hTlhvhj , hgdlk",   // السعودية و الإمارات و اليمن
     nullptr},
    {"wkuhx", 527970, 0, 22, 5, 1990, // صنعاء (country 21)
     "ulhk , hgsu,]dm",               // عمان و السعودية
     nullptr},
};

// Facts of the resources sheet: oil output in tenths of a million tons (0: none),
// then crops, minerals, exports and imports.
constexpr resources_sheet_row resources_sheet_rows[country_count + 1] = {
    {0, {nullptr, nullptr, nullptr, nullptr}},
    {0,                                // 1
     {"hgjlv , hg`vm hgvtdum",         // التمر و الذرة الرفيعة
      "hgp]d]",                        // الحديد
      "hgp]d] hgohl , hgsl; hglpt,/",  // الحديد الخام و السمك المحفوظ
      "hgfjv,g , hBbj hgerdgm"}},      // البترول و الآلات الثقيلة
    {5,                                // 2
     {"hgrlp , hgaudv",                // القمح و الشعير
      "hgt,sthj , hgp]d]",             // الفوسفات و الحديد
      "hGy`dm hglpt,/m , hgt,sthj",    // الأغذية المحفوظة و الفوسفات
      "hg,r,]"}},                      // الوقود
    {550,                              // 3
     {"hgrlp , hgaudv",                // القمح و الشعير
      "hgt,sthj , hgp]d]",             // الفوسفات و الحديد
      "hgfjv,g , hgyh. hg'fdud",       // البترول و الغاز الطبيعي
      "hG],hj hbsjib;dm"}},            // الأدوات الاستهلاكية
    {50,                               // 4
     {"hgrlp , hg.dj,k",               // القمح و الزيتون
      "hgt,sthj , hgp]d]",             // الفوسفات و الحديد
      "hgt,sthj , lkj[hj hgfjv,g",     // الفوسفات و منتجات البترول
      "hBbj hgwkhudm"}},               // الآلات الصناعية
    {720,                              // 5
     {"hgrlp , hgaudv , hg.dj,k",      // القمح و الشعير و الزيتون
      "lp],]m []h",                    // محدودة جدا
      "hgfjv,g , hgt,g hgs,]hkd",      // البترول و الفول السوداني
      "hBbj , ,shzg hgl,hwbj"}},       // الآلات و وسائل المواصلات
    {434,                              // 6
     {"hgrlp , hg`vm , hGv. , hgr'k",  // القمح و الذرة و الأرز و القطن
      "hgp]d] , hgt,sthj , hglkykd.",  // الحديد و الفوسفات و المنغنيز
      "hgfjv,g , hgr'k",               // البترول و القطن
      "hBbj , hGoahf"}},               // الآلات و الأخشاب
    {0,                                // 7
     {"hg`vm hgvtdum , hgwly",         // الذرة الرفيعة و الصمغ
      "b d,[]",                        // لا يوجد
      "hgr'k , hgwly hguvfd",          // القطن و الصمغ العربي
      "hgfjv,g , hBbj"}},              // البترول و الآلات
    {0,                                // 8
     {"b d,[]",                        // لا يوجد
      "b d,[]",                        // لا يوجد
      "hg[g,] , hgri,m",               // الجلود و القهوة
      "hgfjv,g , hglkj[hj hgy`hzdm"}}, // البترول و المنتجات الغذائية
    {0,                                // 9
     {"hgl,. , hgr'k , hgt,g",         // الموز و القطن و الفول
      "b d,[]",                        // لا يوجد
      "hglhadm , hgl,.",               // الماشية و الموز
      "hglks,[hj , hgfjv,g"}},         // المنسوجات و البترول
    {4100,                             // 10
     {"hgrlp , hgjlv , hgth;im",       // القمح و التمر و الفاكهة
      "lp],]m []h",                    // محدودة جدا
      "hgfjv,g",                       // البترول
      "hGy`dm , hBbj"}},               // الأغذية و الآلات
    {0,                                // 11
     {"hgrlp , hgaudv , hgr'k",        // القمح و الشعير و القطن
      "b d,[]",                        // لا يوجد
      "hgt,h;i , hglks,[hj",           // الفواكه و المنسوجات
      "hBbj , hgfjv,g"}},              // الآلات و البترول
    {0,                                // 12
     {"hgth;im",                       // الفاكهة
      "b d,[]",                        // لا يوجد
      "hglks,[hj , hgt,h;i",           // المنسوجات و الفواكه
      "hgfjv,g"}},                     // البترول
    {220,                              // 13
     {"hgrlp , hgaudv , hgr'k",        // القمح و الشعير و القطن
      "hgt,sthj",                      // الفوسفات
      "hgfjv,g , hglks,[hj",           // البترول و المنسوجات
      "hgfjv,g , hgluh]k"}},           // البترول و المعادن
    {0,                                // 14
     {"hgrlp , hGa[hv hglelvm",        // القمح و الأشجار المثمرة
      "hgt,sthj , hgf,jhs",            // الفوسفات و البوتاس
      "hGy`dm , hgt,sthj",             // الأغذية و الفوسفات
      "hglks,[hj , hgsdhvhj"}},        // المنسوجات و السيارات
    {1120,                             // 15
     {"hgrlp , hgaudv , hgr'k",        // القمح و الشعير و القطن
      "hgt,sthj",                      // الفوسفات
      "hgfjv,g , hgjlv",               // البترول و التمر
      "hGy`dm"}},                      // الأغذية
    {700,                              // 16
     {"b d,[]",                        // لا يوجد
      "b d,[]",                        // لا يوجد
      "hgfjv,g",                       // البترول
      "hGy`dm , hgsdhvhj"}},           // الأغذية و السيارات
    {40,                               // 17
     {"b d,[]",                        // لا يوجد
      "b d,[]",                        // لا يوجد
      "hgfjv,g , hGg,lkd,l",           // البترول و الألومنيوم
      "hBbj"}},                        // الآلات
    {195,                              // 18
     {"hgth;im , hgjlv",               // الفاكهة و التمر
      "b d,[]",                        // لا يوجد
      "hgfjv,g , hGsl]m",              // البترول و الأسمدة
      "hgl,h] hgy`hzdm , hgpd,hkhj"}}, // المواد الغذائية و الحيوانات
    {1100,                             // 19
     {"hgkodg",                        // النخيل
      "b d,[]",                        // لا يوجد
      "hgfjv,g , hGslh;",              // البترول و الأسماك
      "hGy`dm , hBbj"}},               // الأغذية و الآلات
    {350,                              // 20
     {"hgth;im , hgo,o , hgkodg",      // الفاكهة و الخوخ و النخيل
      "b d,[]",                        // لا يوجد
      "hgfjv,g , hgkphs",              // البترول و النحاس
      "hBbj , ,shzg hgl,hwbj"}},       // الآلات و وسائل المواصلات
    {90,                               // 21
     {"hg`vm , hg]ohk , hgr'k",        // الذرة و الدخان و القطن
      "b d,[]",                        // لا يوجد
      "hgfjv,g , hgr'k",               // البترول و القطن
      "hBbj hgerdgm , hglpv;hj"}},     // الآلات الثقيلة و المحركات
};

// Population in thousands for 1980, 1991, 1992, 1993 and 2000, the yearly
// growth in percent, and the people per square kilometre.
constexpr chart_row chart_rows[country_count + 1] = {
    {{0, 0, 0, 0, 0}, 0.0f, 0},
    {{1548, 1996, 2058, 2122, 2627}, 3.1f, 2},       // 1
    {{19082, 26182, 26732, 27293, 31567}, 2.1f, 59}, // 2
    {{18666, 26022, 26673, 27339, 32498}, 2.5f, 11}, // 3
    {{6329, 8276, 8450, 8627, 9978}, 2.1f, 51},      // 4
    {{3054, 4351, 4482, 4616, 5677}, 3.0f, 2},       // 5
    {{40546, 54452, 55704, 56986, 66818}, 2.3f, 54}, // 6
    {{19499, 27220, 28037, 28878, 35516}, 3.0f, 11}, // 7
    {{261, 346, 355, 364, 436}, 2.6f, 16},           // 8
    {{5352, 6709, 6930, 7159, 8986}, 3.3f, 11},      // 9
    {{9372, 17870, 18621, 19403, 25878}, 4.2f, 8},   // 10
    {{5182, 6757, 6922, 7092, 8407}, 2.5f, 250},     // 11
    {{2669, 3385, 3432, 3480, 3836}, 1.4f, 325},     // 12
    {{8704, 12966, 13459, 13970, 18138}, 3.8f, 70},  // 13
    {{2181, 3413, 3556, 3706, 4942}, 4.2f, 37},      // 14
    {{13043, 19525, 20286, 21078, 27551}, 3.9f, 45}, // 15
    {{1370, 2204, 2283, 2236, 3030}, 3.6f, 124},     // 16
    {{337, 537, 554, 572, 713}, 3.2f, 866},          // 17
    {{229, 518, 545, 574, 824}, 5.3f, 47},           // 18
    {{980, 2390, 2526, 2670, 3936}, 5.7f, 29},       // 19
    {{984, 1534, 1588, 1643, 2091}, 3.5f, 7},        // 20
    {{8843, 10063, 10385, 10717, 13361}, 3.2f, 19},  // 21
};

// Units of the currency for one US dollar, the currency, and the hours
// ahead of Greenwich.
constexpr money_row money_rows[country_count + 1] = {
    {0.0f, nullptr, 0},   {81.45f, "H,rdm", 0}, // أوقية (country 1)
    {8.5f, "]vil", 0},                          // درهم (country 2)
    {22.1f, "]dkhv", 1},                        // دينار (country 3)
    {0.9f, "]dkhv", 1},                         // دينار (country 4)
    {0.28f, "]dkhv", 2},                        // دينار (country 5)
    {3.33f, "[kdi", 2},                         // جنيه (country 6)
    {90.0f, "[kdi", 2},                         // جنيه (country 7)
    {177.72f, "tvk;", 3},                       // فرنك (country 8)
    {2620.0f, "agk", 3},                        // شلن (country 9)
    {3.75f, "vdhg", 3},                         // ريال (country 10)
    {2.32f, "ad;g", 2},                         // شيكل (country 11)
    {879.0f, "gdvm", 2},                        // ليرة (country 12)
    {20.25f, "gdvm", 2},                        // ليرة (country 13)
    {0.68f, "]dkhv", 2},                        // دينار (country 14)
    {0.31f, "]dkhv", 3},                        // دينار (country 15)
    {0.29f, "]dkhv", 3},                        // دينار (country 16)
    {0.38f, "]dkhv", 3},                        // دينار (country 17)
    {3.64f, "vdhg", 3},                         // ريال (country 18)
    {3.67f, "]vil", 4},                         // درهم (country 19)
    {0.39f, "vdhg", 4},                         // ريال (country 20)
    {12.95f, "vdhg", 3},                        // ريال (country 21)
};

constexpr int row_of(int c) { return valid_country(c) ? c : 0; }

} // namespace

const general_sheet_row& general_sheet_of(int c) { return general_sheet_rows[row_of(c)]; }
const resources_sheet_row& resources_sheet_of(int c) { return resources_sheet_rows[row_of(c)]; }
const chart_row& chart_of(int c) { return chart_rows[row_of(c)]; }
const money_row& money_of(int c) { return money_rows[row_of(c)]; }

} // namespace geography
