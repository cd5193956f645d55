#include "display/audio_device.h"

#include "platform/host.h"

namespace display {

namespace {

void fill(void* user, Uint8* stream, int len)
{
    auto* a = static_cast<audio_device*>(user);
    bridge_fill(a->bridge, pc::machine_time_us(*a->bridge.m), reinterpret_cast<float*>(stream),
                len / static_cast<int>(sizeof(float)));
}

} // namespace

bool audio_open(audio_device& a, pc::machine& m, int volume)
{
    a.id = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    speaker::config cfg;
    cfg.sample_rate = audio_rate;
    cfg.volume = volume;
    bridge_init(a.bridge, m, cfg, audio_latency_us);
    SDL_AudioSpec want{};
    want.freq = audio_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = audio_buffer;
    want.callback = fill;
    want.userdata = &a;
    SDL_AudioSpec have{};
    a.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (a.id == 0) return false;
    SDL_PauseAudioDevice(a.id, 0);
    return true;
}

void audio_close(audio_device& a)
{
    if (a.id != 0) SDL_CloseAudioDevice(a.id);
    a.id = 0;
}

} // namespace display
