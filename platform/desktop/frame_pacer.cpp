#include "platform/desktop/frame_pacer.h"

#include "platform/desktop/clock.h"
#include "platform/desktop/vsync_probe.h"

namespace sixshot::desktop {

bool FramePacer::ProbeVsync(const std::function<void()>& show_frame) {
  VsyncProbe probe(NowUs());
  VsyncProbe::Verdict verdict = VsyncProbe::Verdict::kMeasuring;
  while (verdict == VsyncProbe::Verdict::kMeasuring) {
    show_frame();
    verdict = probe.AddSwap(NowUs());
  }
  vsync_paced_ = verdict == VsyncProbe::Verdict::kPacesAt60;
  return vsync_paced_;
}

void FramePacer::Start() {
  schedule_.Start(NowMs());
}

void FramePacer::WaitForShowTime() {
  if (paced_ && !vsync_paced_) SleepUntilMs(schedule_.NextShowTime(NowMs()));
}

}  // namespace sixshot::desktop
