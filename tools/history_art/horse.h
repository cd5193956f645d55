// The galloping horse of the history module's menu: a parametric side view
// whose legs follow the footfalls of the transverse gallop.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace art {

constexpr int horse_width = 96;
constexpr int horse_height = 62;
constexpr int horse_frames = 11;
constexpr int horse_slot_bytes = 3008;

// One leg of the model (horse.txt describes the numbers).
struct leg_model {
    double footfall; // touchdown, fraction of the stride
    bool fore;       // fore leg (knee bends forward) or hind (hock bends back)
    bool near;       // on the viewer's side
    double joint_dx; // joint (elbow or stifle) from the body's centre
    double joint_dy;
    double upper, lower; // segment lengths
    double reach_front;  // hoof ahead of the joint at touchdown
    double reach_back;   // hoof behind the joint at lift-off
    double lift;         // highest lift of the hoof in the swing
    double r_top, r_knee, r_fetlock;
};

// The measures of the horse, as read from its model file.
struct horse_model {
    leg_model legs[4];
    std::map<std::string, std::vector<double>> rows;

    const std::vector<double>& row(const std::string& name) const;
};

// The model from the text of tools/history_art/horse.txt; `name` is the
// file's name in messages. Throws std::runtime_error naming the line of a
// fault (or the file, for a row that is missing).
horse_model read_horse_model(const std::string& text, const std::string& name);

// Frame k of the run (0 to horse_frames - 1) as colour indices, row by row,
// on the yellow ground of the menu's picture.
std::vector<std::uint8_t> horse_frame(const horse_model& h, int k);

// The whole file: the frames in the image layout, each in its 3008-byte slot.
std::vector<std::uint8_t> horse_file(const horse_model& h);

} // namespace art
