#include "platform/web/web_audio.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <chrono>
#include <vector>

namespace sixshot::web {
namespace {

// 2048 frames: 43 ms at 48 kHz. The node runs on the page's thread between
// animation frames, so a shorter block would run dry behind a slow frame.
constexpr int kBlockFrames = 2048;

audio::VoiceFeed* g_feed = nullptr;  // the open output's, while there is one
std::vector<int16_t> g_block;
int64_t g_non_silent = 0;

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Returns the context's rate, or 0 when there is no Web Audio.
// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(int, sixshot_audio_open, (int block_frames), {
  const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
  if (!Context) return 0;
  const context = new Context();
  const node = context.createScriptProcessor(block_frames, 1, 2);
  node.onaudioprocess = (event) => {
    const output = event.outputBuffer;
    const frames = output.length;
    const left = output.getChannelData(0);
    const right = output.getChannelData(1);
    const at = Module["_sixshot_audio_render"](frames) >> 1;
    if (at == 0) {
      left.fill(0);
      right.fill(0);
      return;
    }
    const pcm = HEAP16;
    for (let i = 0; i < frames; ++i) {
      left[i] = pcm[at + 2 * i] / 32768;
      right[i] = pcm[at + 2 * i + 1] / 32768;
    }
  };
  node.connect(context.destination);
  Module["sixshotAudio"] = {context : context, node : node};
  return context.sampleRate;
});
// clang-format on

// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, sixshot_audio_resume, (), {
  const audio = Module["sixshotAudio"];
  if (audio && audio.context.state == "suspended") audio.context.resume();
});
// clang-format on

// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, sixshot_audio_close, (), {
  const audio = Module["sixshotAudio"];
  if (!audio) return;
  audio.node.onaudioprocess = null;
  audio.node.disconnect();
  audio.context.close();
  delete Module["sixshotAudio"];
});
// clang-format on

}  // namespace

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open() {
  const int rate = sixshot_audio_open(kBlockFrames);
  if (rate <= 0) return nullptr;
  std::unique_ptr<WebAudioOutput> output(new WebAudioOutput);
  output->feed_ = std::make_unique<audio::VoiceFeed>(rate);
  g_feed = output->feed_.get();
  return output;
}

WebAudioOutput::~WebAudioOutput() {
  sixshot_audio_close();
  g_feed = nullptr;
}

void WebAudioOutput::Resume() {
  sixshot_audio_resume();
}

int64_t WebAudioOutput::NonSilentSamples() {
  return g_non_silent;
}

}  // namespace sixshot::web

// The node's block: the address of `frames` stereo frames, or 0 once the output
// has closed.
extern "C" EMSCRIPTEN_KEEPALIVE int16_t* sixshot_audio_render(int frames) {
  using namespace sixshot::web;
  if (g_feed == nullptr || frames <= 0) return nullptr;
  g_block.resize(static_cast<size_t>(frames) * 2);
  g_feed->Render(g_block.data(), frames, NowNs());
  for (const int16_t sample : g_block) {
    if (sample != 0) ++g_non_silent;
  }
  return g_block.data();
}
