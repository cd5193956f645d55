// The machine: the state of the PC that outlives each program of a run.
//
// One block of shared memory (a memfd, inherited across exec) holds video
// memory, palette, text screen, keyboard buffer, mouse, speaker, clock and the
// place reached in the input script. The programs of a run attach to it one
// after another; the display process attaches beside them and is the monitor,
// keyboard, mouse and loudspeaker.
//
// Layout rules: plain data only, fixed-size arrays, no pointers. Fields that
// the display and a program both touch are atomics or sit behind `lock`.
#pragma once

#include <atomic>
#include <cstdint>

namespace pc {

constexpr std::uint32_t machine_magic = 0x54454C4C; // "TELL"
constexpr std::uint32_t machine_version = 2;

constexpr int page_width = 640;
constexpr int page_height = 350;
constexpr int text_columns = 80;
constexpr int text_rows = 25;
constexpr int key_buffer_size = 16;
constexpr int speaker_ring_size = 4096;
constexpr int sample_ring_size = 1 << 17;
constexpr int harness_ring_size = 64;
constexpr int harness_line_size = 256;

// The EGA palette values of the 16 colours after a change of video mode.
constexpr std::uint8_t default_palette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

enum video_mode_t : std::uint32_t { mode_text = 3, mode_graphics = 16 };

// A character cell of the text screen: a Unicode code point and the colour
// attribute (foreground in bits 0-3, background in bits 4-6, blink bit 7).
struct text_cell {
    std::uint32_t ch;
    std::uint32_t attr;
};

struct keystroke {
    std::uint8_t scan;
    std::uint8_t ch;
};

// A change of the speaker: the tone's frequency from `t_us` on (0 = silent).
// kind 1 is the console bell, which the display sounds as a short beep of
// its own.
struct speaker_event {
    std::int64_t t_us;
    std::uint32_t hz;
    std::uint32_t kind;
};
enum speaker_kind_t : std::uint32_t { speaker_tone = 0, speaker_bell = 1 };

// A spin lock good for the few instructions a critical section takes here.
struct spin_lock {
    std::atomic<std::uint32_t> word;
    void lock()
    {
        while (word.exchange(1, std::memory_order_acquire) != 0) {
        }
    }
    void unlock() { word.store(0, std::memory_order_release); }
};

enum display_state_t : std::uint32_t {
    display_none = 0,     // headless: nobody shows the machine
    display_starting = 1, // the display process has been started
    display_ready = 2,    // the window is open
    display_failed = 3,   // no window could be opened
};

struct machine {
    std::uint32_t magic;
    std::uint32_t version;
    std::uint32_t size;

    // --- the run --------------------------------------------------------
    std::atomic<std::uint32_t> quit;     // window closed or script ended
    std::uint32_t virtual_clock;         // 1: time moves only when programs wait
    std::atomic<std::int64_t> clock_us;  // virtual time since the run began
    std::int64_t run_start_ns;           // CLOCK_MONOTONIC at the start (real time)
    std::int64_t epoch_at_start;         // calendar seconds at time 0 of the run
    std::uint32_t calendar_is_local;     // gettime: 1 local time, 0 as given (UTC)
    std::atomic<std::uint32_t> programs; // programs of the run started so far

    // --- video ----------------------------------------------------------
    std::atomic<std::uint32_t> change; // bumped whenever the picture changes
    std::atomic<std::uint32_t> video_mode;
    std::atomic<std::uint32_t> visual_page;
    std::atomic<std::uint8_t> palette[16]; // EGA values 0..63
    std::uint8_t pages[2][page_height][page_width];

    text_cell text[text_rows][text_columns];
    std::atomic<std::int32_t> cursor_x; // 0-based column
    std::atomic<std::int32_t> cursor_y; // 0-based row
    std::atomic<std::uint32_t> cursor_visible;
    std::atomic<std::uint32_t> hold_text; // the text screen shows a final message

    // --- keyboard -------------------------------------------------------
    spin_lock key_lock;
    keystroke keys[key_buffer_size];
    std::uint32_t key_head; // next to read
    std::uint32_t key_count;
    std::atomic<std::uint32_t> key_seq; // bumped on every stored keystroke

    // --- mouse ----------------------------------------------------------
    std::atomic<std::uint32_t> mouse_hardware; // a pointing device exists
    std::atomic<std::int32_t> mouse_x;
    std::atomic<std::int32_t> mouse_y;
    std::atomic<std::uint32_t> mouse_buttons;       // bits 1 left, 2 right, 4 middle
    std::atomic<std::uint32_t> mouse_click_pending; // a script click: 1 pressed, 2 seen (released at the next read)
    std::atomic<std::int32_t> cursor_counter;       // the driver's show/hide counter (shown at 0)
    std::atomic<std::uint32_t> driver_reset;        // function 0 has been called

    // --- speaker --------------------------------------------------------
    std::atomic<std::uint64_t> speaker_written; // events written so far
    speaker_event speaker[speaker_ring_size];
    std::atomic<std::int64_t> speaker_hz_now; // the tone sounding now, for state queries

    // speech samples: unsigned 8-bit, 0x80 silence
    std::atomic<std::uint64_t> samples_written;
    std::atomic<std::uint32_t> sample_rate_milli;    // samples per 1000 s
    std::atomic<std::int64_t> samples_start_us;      // machine time of the first sample of a stream
    std::atomic<std::uint64_t> samples_stream_first; // index of that first sample
    std::uint8_t samples[sample_ring_size];

    // --- input script ---------------------------------------------------
    std::uint32_t script_line;         // lines of TELLORA_KEYS already taken
    std::int64_t script_wait_until_us; // a pending `wait`
    std::uint32_t script_waiting;
    std::uint32_t script_text_len; // a `text` command being typed
    std::uint32_t script_text_pos;
    char script_text[harness_line_size];

    // --- test harness channel ---------------------------------------------
    // Commands in the script language, written by the harness and taken by
    // the program when it polls; the program blocks when none is left.
    std::atomic<std::uint32_t> harness; // 1: commands come from here
    std::atomic<std::uint32_t> harness_written;
    std::atomic<std::uint32_t> harness_taken;
    std::atomic<std::uint32_t> harness_idle; // bumped when the program waits for a command
    // The commands taken when it was last bumped: a bump from before the
    // last command arrived (a wait that timed out just then) is not the
    // program waiting after it.
    std::atomic<std::uint32_t> harness_idle_taken;
    char harness_lines[harness_ring_size][harness_line_size];

    // --- display --------------------------------------------------------
    std::atomic<std::uint32_t> display_state;
    std::atomic<std::int32_t> display_pid;
    std::atomic<std::uint32_t> program_pid;
    std::atomic<std::uint32_t> exited; // the last program has exited
    std::atomic<std::int32_t> exit_code;
    // Bumped by the display on every input (keys, mouse, window); a program
    // with nothing to do sleeps on it (futex) until it changes.
    std::atomic<std::uint32_t> input_seq;
};

// The machine this process is attached to (set by boot).
machine& the_machine();
bool machine_attached();

// Creates a fresh machine in a new memfd; returns its descriptor (not
// close-on-exec) or -1.
int create_machine_fd();
// Maps a machine from a descriptor; nullptr when it is not a machine.
machine* map_machine(int fd);
void init_machine(machine& m);

} // namespace pc
