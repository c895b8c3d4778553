#include "Effects.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// A card sliding off the pile: airy band-passed noise with a falling centre.
Buffer Flick(Noise& n, double pitch) {
    Buffer b = NoiseBurst(n, 0.11, 4200 * pitch, 1600 * pitch, 1.4, 0.004, 0.03);
    MixInto(b, Thump(0.06, 260 * pitch, 160 * pitch, 0.015), 0.0, 0.25);
    return b;
}

// A card landing on the table: a short papery tap with a soft low body.
Buffer Tap(Noise& n, double pitch) {
    Buffer b = NoiseBurst(n, 0.09, 2400 * pitch, 900 * pitch, 0.9, 0.0015, 0.014);
    MixInto(b, Thump(0.09, 210 * pitch, 120 * pitch, 0.028), 0.0, 0.7);
    LowPass(b, 5000);
    return b;
}

Buffer Finish(Buffer b, double rms, double peak = 0.89) {
    HighPass(b, 60);
    Fades(b, 0.002, std::min(0.04, b.size() / double(kRate) * 0.3));
    Level(b, rms, peak);
    return b;
}

}  // namespace

std::vector<Clip> MakeEffects() {
    std::vector<Clip> clips;
    const double cardRms = 0.16, jingleRms = 0.14;

    {  // Not allowed: two soft falling tones, muffled.
        Buffer b;
        MixInto(b, SoftTone(0.12, 233, 0.006, 0.05), 0.0);
        MixInto(b, SoftTone(0.16, 185, 0.006, 0.06), 0.1);
        LowPass(b, 1400);
        clips.push_back({"CardError.ogg", "mAudioCardError", "move not allowed", Finish(b, cardRms * 1.2)});
    }
    {
        Noise n(1);
        clips.push_back({"CardDrawOne.ogg", "mAudioCardDrawOne", "one card turned from the stock",
                         Finish(Flick(n, 1.0), cardRms)});
    }
    {
        Noise n(2);
        Buffer b;
        for (int i = 0; i < 3; ++i) MixInto(b, Flick(n, 1.0 + 0.06 * i), 0.065 * i, 1.0 - 0.12 * i);
        clips.push_back({"CardDrawThree.ogg", "mAudioCardDrawThree", "three cards turned from the stock",
                         Finish(b, cardRms)});
    }
    {
        Noise n(3);
        clips.push_back({"CardPlaced.ogg", "mAudioCardPlaced", "card dropped on a tableau pile",
                         Finish(Tap(n, 1.0), cardRms)});
    }
    {  // Stock refilled: a quick riffle of the waste turning over.
        Noise n(4);
        Buffer b;
        for (int i = 0; i < 11; ++i) {
            double t = 0.026 * i;
            MixInto(b, NoiseBurst(n, 0.05, 3600, 2200, 1.8, 0.002, 0.012), t,
                    0.6 + 0.4 * std::sin(M_PI * i / 10));
        }
        MixInto(b, Tap(n, 0.9), 0.29, 0.8);
        clips.push_back(
            {"CardRoot.ogg", "mAudioCardRoot", "waste turned back into the stock", Finish(b, cardRms)});
    }
    {  // To the foundation: tap plus a bright two-note chime.
        Noise n(5);
        Buffer b = Tap(n, 1.1);
        MixInto(b, Bell(0.3, NoteHz(84), 3.5, 1.2, 0.09), 0.01, 0.35);
        MixInto(b, Bell(0.3, NoteHz(91), 3.5, 1.0, 0.1), 0.07, 0.3);
        clips.push_back(
            {"CardBackSite.ogg", "mAudioCardBackSite", "card reaches a foundation", Finish(b, cardRms)});
    }
    {  // New deal: a full riffle building up, then the deck squared.
        Noise n(6);
        Buffer b;
        for (int i = 0; i < 18; ++i) {
            double t = 0.017 * i;
            MixInto(b, NoiseBurst(n, 0.04, 3000 + 60 * i, 2000, 2.0, 0.0015, 0.01), t,
                    0.35 + 0.65 * i / 17.0);
        }
        MixInto(b, Tap(n, 0.8), 0.29, 1.0);
        clips.push_back({"GameRetry.ogg", "mAudioGameRetry", "new deal or retry", Finish(b, cardRms)});
    }
    {  // Game won: a rising arpeggio and a warm chord with bells.
        Noise n(7);
        Buffer b;
        const int notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i) {
            MixInto(b, Pluck(n, 0.8, NoteHz(notes[i]), 0.996), 0.11 * i, 0.8);
            MixInto(b, Bell(0.9, NoteHz(notes[i] + 12), 2.0, 0.8, 0.25), 0.11 * i, 0.12);
        }
        for (int note : {60, 64, 67, 72, 76}) MixInto(b, Pluck(n, 1.5, NoteHz(note), 0.998), 0.5, 0.45);
        MixInto(b, Bell(1.4, NoteHz(96), 3.01, 1.5, 0.35), 0.5, 0.15);
        LowPass(b, 7000);
        clips.push_back({"GameFinish.ogg", "mAudioGameFinish", "win dialog opened", Finish(b, jingleRms)});
    }
    {  // Magic wand: a sparkling upward sweep.
        Noise n(8);
        Buffer b;
        for (int i = 0; i < 14; ++i) {
            int note = 79 + (i * 5) % 24 + i / 3;
            MixInto(b, Bell(0.35, NoteHz(note), 4.0, 1.4, 0.07 + 0.01 * (i % 3)),
                    0.045 * i + 0.01 * n.Uniform(), 0.5);
        }
        Buffer whoosh = NoiseBurst(n, 0.7, 900, 7000, 3.0, 0.25, 0.2);
        MixInto(b, whoosh, 0.0, 0.35);
        clips.push_back({"MagicWand.ogg", "mAudioMagicWand", "magic wand", Finish(b, jingleRms)});
    }
    {  // Daily challenge done: a bell chord that opens up.
        Buffer b;
        const int notes[] = {79, 84, 88, 91};
        for (int i = 0; i < 4; ++i)
            MixInto(b, Bell(1.3, NoteHz(notes[i]), 1.41 + 0.5 * i, 1.1, 0.4), 0.06 * i, 0.4);
        clips.push_back(
            {"DailyFinish.ogg", "mAudioDailyFinish", "daily challenge completed", Finish(b, jingleRms)});
    }
    {  // The effects channel's own clip: a soft two-note welcome when sound starts.
        Buffer b;
        MixInto(b, Bell(0.5, NoteHz(79), 2.0, 0.6, 0.14), 0.0, 0.5);
        MixInto(b, Bell(0.5, NoteHz(86), 2.0, 0.6, 0.16), 0.09, 0.5);
        clips.push_back(
            {"Sound.ogg", "mSound", "effects channel clip, played when sound starts", Finish(b, jingleRms)});
    }
    return clips;
}

Clip MakeClick() {
    // A soft, short UI click: a tiny high blip over a tick of noise.
    Noise n(9);
    Buffer b = NoiseBurst(n, 0.04, 3000, 2000, 1.2, 0.0008, 0.004);
    MixInto(b, Bell(0.05, 1760, 2.0, 0.4, 0.012), 0.0, 0.6);
    MixInto(b, Thump(0.05, 400, 250, 0.01), 0.0, 0.4);
    return {"btn_click.mp3", "UIButton", "button click", Finish(b, 0.14)};
}

}  // namespace soundgen
