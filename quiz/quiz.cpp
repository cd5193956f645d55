#include "quiz/quiz.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "quiz/bank.h"
#include "quiz/score.h"
#include "quiz/state.h"
#include "quiz/title_band.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/text.h"
#include "toolkit/tune.h"

namespace quiz {

using namespace toolkit;

const char* const quiz_title = "HsJJJJzJJJJgJJJJm";   // أســــئــــلــــة
const char* const right_text = "hT[hfm wpdpm";        // الإجابة صحيحة
const char* const wrong_text = "hT[hfm hgwpdpm id :"; // الإجابة الصحيحة هي :

namespace {

constexpr row_geometry option_rows = {175, 93, 290, 22, 1, 2};

enum class outcome { next, left };

void draw_quiz_screen()
{
    mouse_hide();
    pc::cleardevice();
    striped_background(pc::RED);
}

void draw_question(const question_record& q)
{
    mouse_hide();
    draw_f1_hint();
    pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
    pc::bar(30, 69, 610, 91);
    draw_text(q.question, 595, 70, toolkit::big_font, pc::XOR_PUT);
    pc::setfillstyle(pc::SOLID_FILL, pc::BLACK);
    pc::setcolor(pc::WHITE);
    pc::bar(30, 199, 610, 221);
    pc::rectangle(29, 198, 611, 222);
    for (int i = 0; i < option_count; ++i) {
        pc::rectangle(174, 92 + 23 * i, 466, 115 + 23 * i);
        pc::bar(175, 93 + 23 * i, 465, 114 + 23 * i);
    }
    pc::setcolor(pc::BROWN);
    pc::rectangle(29, 68, 611, 92);
    for (int i = 0; i < option_count; ++i) draw_text(q.options[i], 447, 93 + 23 * i, toolkit::big_font, pc::COPY_PUT);
    invert_bar(175, 93, 465, 114);
    mouse_show();
}

// Tells right or wrong; true when the answer was right.
bool judge(const question_record& q, int chosen)
{
    mouse_hide();
    bool right = answer_right(q, chosen);
    if (right) {
        draw_text(right_text, 400, 200, toolkit::big_font, pc::XOR_PUT);
    } else {
        draw_text(wrong_text, 596, 200, toolkit::big_font, pc::XOR_PUT);
        draw_text(q.options[q.answer], 345, 200, toolkit::big_font, pc::XOR_PUT);
    }
    mouse_show();
    if (right)
        tune_right();
    else
        tune_wrong();
    return right;
}

// Serves one question until it is answered or left; counts a right answer.
// Enter's cue is the judgment: the right or the wrong tune.
outcome ask(const question_record& q, int& right_answers)
{
    draw_question(q);
    outcome result = outcome::next;
    bool right = false;
    run_menu({.rows = option_rows,
              .enter =
                  [&](int) {
                      if (right) ++right_answers;
                      result = wait_any_key() == key_esc ? outcome::left : outcome::next;
                      return menu_step::leave;
                  },
              .esc =
                  [&](int) {
                      result = outcome::left;
                      return menu_step::leave;
                  },
              .confirm_tune = [&](int chosen) { right = judge(q, chosen); }});
    return result;
}

} // namespace

int wait_any_key()
{
    int dropped = 0;
    return wait_key(&dropped);
}

int run_quiz(const char* bank, int questions)
{
    bool completed = true;
    int right_answers = 0;
    seed_questions();
    draw_quiz_screen();
    int count = load_bank(bank);
    draw_title_band(quiz_title, pc::OR_PUT);
    mouse_show();
    for (int n = 0; n < questions && completed; ++n) {
        const question_record& q = quiz_records[pick_question(count)];
        if (ask(q, right_answers) == outcome::left) completed = false;
    }
    int p = percentage(right_answers, questions);
    if (completed) show_score(p);
    return p;
}

} // namespace quiz
