#pragma once
// The sound and music switches as the settings record keeps them. Everything in sound reads and
// writes them here, so the record's owner is named in one place.
namespace sound {

bool ReadSoundSwitch();
bool ReadMusicSwitch();
// Store the switch and save the record at once.
void StoreSoundSwitch(bool isOn);
void StoreMusicSwitch(bool isOn);

}  // namespace sound
