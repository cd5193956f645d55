// The web edition hands each result to the page, which keeps it in the
// browser's queue for the class the device is signed in to (or drops it when
// none is) and sends it itself.
#include "platform/results.h"

#include "platform/web/bridge.h"

namespace pc {

void record_quiz_result(const quiz_result& r)
{
    std::string id = new_result_id();
    tellora_record_result(result_json(r, id).c_str());
}

void send_waiting_results() {}

void take_class_lessons() {}

} // namespace pc
