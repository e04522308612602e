// The theme: 24 bars in A minor. Two eight-bar verses over Am F C G Am F Dm E, then
// an eight-bar bridge over F G Em Am F G E E whose last bar rolls back into the top.
#include "assetgen/score.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

const char* const kChords[kBars] = {
    "Am", "F", "C",  "G",  "Am", "F", "Dm", "E",  // verse
    "Am", "F", "C",  "G",  "Am", "F", "Dm", "E",  // verse, higher
    "F",  "G", "Em", "Am", "F",  "G", "E",  "E",  // bridge
};

const char* const kVerseMelody =
    "E5:4 A5:4 G5:2 E5:2 C5:4  A4:2 C5:2 F5:6 E5:2 C5:4  E5:4 G5:4 C6:6 B5:2  "
    "B5:4 G5:4 D5:4 r:4  E5:4 A5:4 B5:2 C6:2 B5:4  A5:6 G5:2 F5:4 E5:4  "
    "F5:4 E5:2 D5:2 A4:4 D5:4  E5:8 G#5:4 B5:4";
const char* const kHighMelody =
    "A5:2 A5:2 C6:2 A5:2 E6:4 D6:2 C6:2  C6:4 A5:4 F5:4 A5:4  "
    "G5:2 G5:2 C6:2 G5:2 E6:4 D6:2 E6:2  D6:6 B5:2 G5:8  A5:2 B5:2 C6:2 D6:2 E6:4 A6:4  "
    "G6:4 F6:4 E6:4 C6:4  D6:4 F6:4 E6:2 D6:2 C6:2 B5:2  B5:8 G#5:4 E5:4";
const char* const kBridgeMelody =
    "C6:12 A5:4  B5:8 D6:8  E6:12 D6:2 B5:2  C6:16  A5:4 C6:4 F6:8  G6:4 F6:4 D6:8  "
    "E6:8 D6:4 B5:4  G#5:8 B5:4 r:4";

int PitchClass(char letter) {
  switch (letter) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
  }
  throw std::logic_error("bad note letter");
}

// "G#5" -> 80 (middle C is C4, 60).
int ParseNote(const std::string& name) {
  int pc = PitchClass(name[0]);
  size_t i = 1;
  if (name[i] == '#') ++pc, ++i;
  if (name[i] == 'b') --pc, ++i;
  return 12 * (std::stoi(name.substr(i)) + 1) + pc;
}

struct Chord {
  int root;  // pitch class
  bool minor;
};

Chord ParseChord(const std::string& name) {
  return {PitchClass(name[0]), name.size() > 1 && name[1] == 'm'};
}

class Composer {
 public:
  void Melody(const char* text, int first_bar, Voice voice, int transpose, double velocity,
              double pan) {
    std::istringstream in(text);
    std::string token;
    int step = first_bar * kStepsPerBar;
    while (in >> token) {
      const size_t colon = token.find(':');
      const std::string name = token.substr(0, colon);
      const int length = std::stoi(token.substr(colon + 1));
      if (name != "r") Add(voice, step, length, ParseNote(name) + transpose, velocity, pan);
      step += length;
    }
  }

  void Add(Voice voice, int step, int length, int note, double velocity, double pan) {
    notes_.push_back({voice, step, length, note, velocity, pan});
  }

  std::vector<NoteEvent> Take() { return std::move(notes_); }

 private:
  std::vector<NoteEvent> notes_;
};

// Chord tones from the first root at or above `low`: root, third, fifth, then the
// next octave's.
int ChordTone(const Chord& c, int index, int low) {
  int root = c.root;
  while (root < low) root += 12;
  const int third = c.minor ? 3 : 4;
  const int interval = index % 3 == 0 ? 0 : (index % 3 == 1 ? third : 7);
  return root + interval + 12 * (index / 3);
}

void Harmony(Composer& m) {
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord c = ParseChord(kChords[bar]);
    const int top = bar * kStepsPerBar;
    const bool bridge = bar >= 16;

    // Pad: the triad held for the bar, spread across the stereo field.
    for (int i = 0; i < 3; ++i)
      m.Add(Voice::kPad, top, kStepsPerBar, ChordTone(c, i, 55), bridge ? 0.34 : 0.26,
            -0.5 + 0.5 * i);

    // Bass: a driving eighth-note figure in the verses, long notes in the bridge.
    const int root = ChordTone(c, 0, 33), fifth = ChordTone(c, 2, root);
    if (!bridge) {
      const struct {
        int step, length, note;
      } figure[] = {{0, 3, root}, {3, 1, root},  {4, 2, root + 12},  {6, 2, root},
                    {8, 3, root}, {11, 1, root}, {12, 2, root + 12}, {14, 2, fifth}};
      for (const auto& f : figure) m.Add(Voice::kBass, top + f.step, f.length, f.note, 0.9, 0);
    } else {
      m.Add(Voice::kBass, top, 6, root, 0.9, 0);
      m.Add(Voice::kBass, top + 6, 2, root, 0.7, 0);
      m.Add(Voice::kBass, top + 8, 6, fifth, 0.85, 0);
      m.Add(Voice::kBass, top + 14, 2, root + 12, 0.7, 0);
    }

    // Arpeggio: sixteenths up and down the chord in the verses, eighths in the bridge.
    static const int kShape[] = {0, 1, 2, 3, 4, 3, 2, 1};
    const int every = bridge ? 2 : 1;
    for (int s = 0; s < kStepsPerBar; s += every) {
      const int tone = ChordTone(c, kShape[(s / every) % 8], 64);
      const double accent = s % 4 == 0 ? 1.0 : 0.75;
      const double level = bar < 8 ? 0.2 : 0.26;
      m.Add(Voice::kPluck, top + s, every, tone, level * accent, (s / every) % 2 ? 0.55 : -0.55);
    }
  }
}

void Drums(Composer& m) {
  for (int bar = 0; bar < kBars; ++bar) {
    const int top = bar * kStepsPerBar;
    const bool bridge = bar >= 16, high = bar >= 8 && bar < 16;
    if (bar % 8 == 0) m.Add(Voice::kCrash, top, 1, 0, 0.5, 0.3);
    if (!bridge) {
      for (int s = 0; s < kStepsPerBar; s += 4) m.Add(Voice::kKick, top + s, 1, 0, 1.0, 0);
      m.Add(Voice::kSnare, top + 4, 1, 0, 0.8, 0.1);
      m.Add(Voice::kSnare, top + 12, 1, 0, 0.8, 0.1);
      for (int s = 0; s < kStepsPerBar; s += high ? 1 : 2) {
        const bool open = s == 14 && bar % 2 == 1;
        const double v = s % 4 == 2 ? 0.55 : (s % 2 == 0 ? 0.35 : 0.22);
        m.Add(open ? Voice::kHatOpen : Voice::kHatClosed, top + s, 1, 0, v, -0.35);
      }
    } else {
      // Half time in the bridge, with a snare roll into the top of the loop at the end.
      m.Add(Voice::kKick, top, 1, 0, 1.0, 0);
      m.Add(Voice::kKick, top + 10, 1, 0, 0.85, 0);
      for (int s = 0; s < kStepsPerBar; s += 2)
        m.Add(Voice::kHatClosed, top + s, 1, 0, s % 4 == 2 ? 0.45 : 0.3, -0.35);
      if (bar < kBars - 1) {
        m.Add(Voice::kSnare, top + 8, 1, 0, 0.8, 0.1);
      } else {
        for (int s = 8; s < kStepsPerBar; ++s)
          m.Add(Voice::kSnare, top + s, 1, 0, 0.35 + 0.06 * (s - 8), 0.1 - 0.03 * (s - 8));
      }
    }
  }
}

}  // namespace

std::vector<NoteEvent> ComposeTheme() {
  Composer m;
  m.Melody(kVerseMelody, 0, Voice::kLead, 0, 0.5, 0.1);
  m.Melody(kHighMelody, 8, Voice::kLead, 0, 0.5, 0.1);
  m.Melody(kHighMelody, 8, Voice::kLead, -12, 0.28, -0.3);  // an octave below, for weight
  m.Melody(kBridgeMelody, 16, Voice::kLead, 0, 0.46, 0.1);
  Harmony(m);
  Drums(m);
  return m.Take();
}

}  // namespace assetgen
