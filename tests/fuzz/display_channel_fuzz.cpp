// The machine channel as the display reads it, of any content: the video
// mode, pages, palette, text screen, cursors and mouse, and the speaker and
// sample rings with their counters and clocks. The display composes the
// picture and renders a few blocks of sound from whatever it finds.
#include <cstring>
#include <memory>
#include <vector>

#include "display/shared/audio_bridge.h"
#include "display/shared/frame.h"
#include "platform/machine.h"

namespace {

// Reads the input front to back; past its end, zeros.
struct reader {
    const std::uint8_t* p;
    std::size_t n;
    template <typename T> T take()
    {
        T v{};
        std::size_t k = n < sizeof v ? n : sizeof v;
        std::memcpy(&v, p, k);
        p += k;
        n -= k;
        return v;
    }
    std::size_t bytes(void* to, std::size_t most)
    {
        std::size_t k = n < most ? n : most;
        std::memcpy(to, p, k);
        p += k;
        n -= k;
        return k;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static pc::machine* m = [] {
        auto* mm = new pc::machine();
        pc::init_machine(*mm);
        return mm;
    }();
    static std::vector<std::uint8_t> indices(static_cast<std::size_t>(pc::page_width) * pc::page_height);
    static std::vector<std::uint32_t> argb(static_cast<std::size_t>(display::text_frame_width) *
                                           display::text_frame_height);
    std::memset(m->pages, 0, sizeof m->pages);
    std::memset(m->text, 0, sizeof m->text);
    reader in{data, size};
    m->video_mode.store(in.take<std::uint8_t>() & 1 ? pc::mode_graphics : in.take<std::uint32_t>());
    m->visual_page.store(in.take<std::uint32_t>());
    for (auto& c : m->palette) c.store(in.take<std::uint8_t>());
    m->cursor_x.store(in.take<std::int32_t>());
    m->cursor_y.store(in.take<std::int32_t>());
    m->cursor_visible.store(in.take<std::uint8_t>());
    m->hold_text.store(in.take<std::uint8_t>());
    m->mouse_hardware.store(in.take<std::uint8_t>());
    m->mouse_x.store(in.take<std::int32_t>());
    m->mouse_y.store(in.take<std::int32_t>());
    m->cursor_counter.store(in.take<std::int32_t>());
    m->driver_reset.store(in.take<std::uint8_t>());
    m->clock_us.store(in.take<std::int64_t>());
    // The display came up on an empty channel; then the program wrote.
    m->speaker_written.store(0);
    m->samples_written.store(0);
    m->samples_start_us.store(0);
    m->sample_rate_milli.store(0);
    auto bridge = std::make_unique<display::audio_bridge>();
    display::bridge_init(*bridge, *m, speaker::config{}, 30000);
    m->speaker_written.store(in.take<std::uint16_t>() * (in.take<std::uint8_t>() & 1 ? 1ull : 1ull << 40));
    m->samples_written.store(in.take<std::uint32_t>());
    m->sample_rate_milli.store(in.take<std::uint32_t>());
    m->samples_start_us.store(in.take<std::int64_t>());
    m->samples_stream_first.store(in.take<std::uint32_t>());
    std::int64_t now = in.take<std::int64_t>();
    in.bytes(m->speaker, 16 * sizeof(pc::speaker_event));
    in.bytes(m->samples, 256);
    in.bytes(m->text, 64 * sizeof(pc::text_cell));
    std::size_t page_bytes = in.bytes(m->pages[m->visual_page.load() & 1], 2048);
    (void)page_bytes;

    bool cursor = display::mouse_cursor_shown(*m);
    if (display::shows_text(*m)) {
        display::compose_text(*m, now & 1, now & 2, indices.data(), argb.data());
    } else {
        display::compose_page(*m, cursor, indices.data());
        display::apply_palette(*m, indices.data(), static_cast<int>(indices.size()), argb.data());
    }
    float out[512];
    display::bridge_fill(*bridge, now, out, 512);
    display::bridge_fill(*bridge, now < INT64_MAX - 10000 ? now + 10000 : now, out, 512);
    return 0;
}
