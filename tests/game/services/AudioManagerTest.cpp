// The audio manager and AudioMix: which sources play and pause, volumes kept within 0..1, numbers
// outside the arrays, the manager's template, and the master level following the last mixer call.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/data/Assets.h"
#include "engine/platform/Files.h"
#include "game/services/AudioManager.h"
#include "game/services/AudioMix.h"
#include "support/Sim.h"

namespace sw {
namespace {

// A control that passes its value on, as a slider does.
class AudioMixTestSlider : public Component {
 public:
  // Scene data fills this binding through the name declared below, and a test then invokes it by
  // hand in place of a user's drag.
  Binding onValueChanged;
  static void Declare(Declaration<AudioMixTestSlider>& d) {
    // The string is the key that ControlsBindToItFromSceneData writes in its scene text, so the
    // two must be spelled alike.
    d.Field("onValueChanged", &AudioMixTestSlider::onValueChanged);
  }
};
SW_COMPONENT(AudioMixTestSlider)

// A scene with an AudioManager "Audio" whose sfx and bgm are child sources with these clips. Short effect
// clips stand in for the music, so these tests render no song.
std::string ManagerScene(const std::vector<std::string>& sfxClips,
                         const std::vector<std::string>& bgmClips = {"Beep", "Coins", "Hit", "Shoot",
                                                                     "Health"}) {
  // Both lists start as empty arrays, so a scene asked for no clips still carries "sfx" and "bgm"
  // as lists.
  Json manager = {{"type", "AudioManager"}, {"sfx", Json::array()}, {"bgm", Json::array()}};
  Json children = Json::array();
  // Each clip is written twice: as a path in the manager's list and as a child object holding the
  // source. The third effect, for example, becomes the path "Audio/S2" and a child named "S2".
  auto add = [&](const std::vector<std::string>& clips, const char* list, const char* prefix,
                 const char* group) {
    for (size_t i = 0; i < clips.size(); ++i) {
      std::string name = prefix + std::to_string(i);
      // The path begins with the name given to the root object below; renaming only one of them
      // would leave the manager's lists pointing at nothing.
      manager[list].push_back("Audio/" + name);
      // The position in the list is the clip's position in `clips`, which lets the tests address
      // sources by enumeration number. Only the "BGM" group loops; std::string is there so that
      // the comparison is of text and not of pointers.
      Json source = {{"type", "AudioSource"},
                     {"clip", clips[i]},
                     {"group", group},
                     {"loop", std::string(group) == "BGM"}};
      // Json::array keeps the single component inside a list. With plain braces around one JSON
      // value, the library may take it as a copy of that value instead of a list of one.
      children.push_back({{"name", name}, {"components", Json::array({source})}});
    }
  };
  add(sfxClips, "sfx", "S", "SFX");
  add(bgmClips, "bgm", "B", "BGM");
  Json root = {{"name", "Audio"}, {"components", Json::array({manager})}, {"children", children}};
  return Json{{"objects", Json::array({root})}}.dump();
}

// The order matters: the tests expect Click at 0, Select at 1 and CardPlace at 7. Stopping at
// eight leaves Coins and Health as real enumeration values that have no source here.
const std::vector<std::string> kEightEffects = {"Click",    "Select",  "Typing", "PopUp",
                                                "UISelect", "UIPoint", "Beep",   "CardPlace"};

// Throws instead of returning null because an ASSERT macro cannot be used in a function that
// returns a value. GoogleTest reports the exception as a failure of the running test, before a
// null reference can be used.
AudioManager& Manager() {
  AudioManager* manager = AudioManager::Instance();
  if (!manager) throw std::runtime_error("no AudioManager");
  return *manager;
}

// Counts over everything the device has recorded, so a test that has already started a sound must
// compare a count from before with one from after.
int PlayEvents(const RecordingAudioDevice& device) {
  int n = 0;
  for (auto& e : device.Events()) n += e.kind == RecordingAudioDevice::EventKind::Play;
  return n;
}

// The title track is position 0 and the end track position 4, so the second call has to pause the
// first track and leave the three between them silent.
TEST(AudioManager, PlayBGMLeavesOnlyTheChosenTrackPlaying) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(ManagerScene(kEightEffects)));
  sim.Log().Clear();  // the scene's load line: what follows must log nothing
  AudioManager& audio = Manager();
  audio.PlayBGM(BackgroundMusic::TitleScene);
  sim.Frames(2);
  audio.PlayBGM(BackgroundMusic::End);
  EXPECT_TRUE(audio.bgm[0]->IsPaused());
  EXPECT_TRUE(audio.bgm[4]->IsPlaying());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(audio.bgm[size_t(i)]->IsPlaying()) << i;

  // Outside the array: everything paused, nothing started, nothing logged.
  for (int outside : {5, 99, -1}) {
    // The values cover one past the last of five tracks, a number far beyond it, and one below
    // zero.
    SCOPED_TRACE(outside);
    // Starting the end track again on each pass gives the call under test something to pause;
    // otherwise its paused state could be left over from the pass before.
    audio.PlayBGM(BackgroundMusic::End);
    // Taken after the end track has started, so that its own Play event is not counted against the
    // call with the outside number.
    int before = PlayEvents(sim.Audio());
    audio.PlayBGM(BackgroundMusic(outside));
    EXPECT_EQ(PlayEvents(sim.Audio()), before);
    EXPECT_TRUE(audio.bgm[4]->IsPaused());
    for (auto& track : audio.bgm) EXPECT_FALSE(track->IsPlaying());
  }
  EXPECT_TRUE(sim.Log().Entries().empty());
}

// Uses the real template, so the actual songs are bound, and asks the device by clip name. The
// test above asks the sources; this one checks that the change also reaches the output.
TEST(AudioManager, TheEndMusicTakesOverFromTheTitleMusic) {
  Sim sim;
  SceneObject* copy = sim->Instantiate(sim->GetAssets().LoadTemplate("managers/AudioManager"));
  ASSERT_TRUE(copy);
  AudioManager& audio = Manager();
  audio.PlayBGM(BackgroundMusic::TitleScene);
  sim.Seconds(1);
  EXPECT_TRUE(sim.Audio().IsPlaying("TitleScene"));
  audio.PlayBGM(BackgroundMusic::End);
  sim.Frames(1);
  EXPECT_TRUE(sim.Audio().Paused("TitleScene"));
  EXPECT_TRUE(sim.Audio().IsPlaying("End"));
  EXPECT_FALSE(sim.Audio().IsPlaying("TitleScene"));
}

// With eight sources the usable numbers are 0 to 7. Coins and Health are named values beyond that
// range, and -1 checks the lower end, which a test against the size alone could miss.
TEST(AudioManager, PlaySFXWithANumberBeyondTheArrayPlaysNothing) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(ManagerScene(kEightEffects)));
  sim.Log().Clear();  // the scene's load line: what follows must log nothing
  AudioManager& audio = Manager();
  audio.PlaySFX(SoundEffect::Coins);
  audio.PlaySFX(SoundEffect::Health);
  audio.PlaySFX(SoundEffect(-1));
  sim.Frames(1);
  EXPECT_EQ(PlayEvents(sim.Audio()), 0);
  EXPECT_TRUE(sim.Log().Entries().empty());

  // Within it, effects add up: the first keeps playing when the next starts.
  audio.PlaySFX(SoundEffect::CardPlace);
  // Unlike PlayBGM, starting one effect must not pause the others, so positions 7 and 0 are both
  // expected to play.
  audio.PlaySFX(SoundEffect::Click);
  EXPECT_TRUE(audio.sfx[7]->IsPlaying());
  EXPECT_TRUE(audio.sfx[0]->IsPlaying());
}

// Both arrays are kept sounding, so each stop or pause can be checked for what it reaches and for
// what it must leave alone.
TEST(AudioManager, StopAndPauseReachEverySourceOfTheirArray) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(ManagerScene(kEightEffects)));
  AudioManager& audio = Manager();
  for (auto& s : audio.sfx) s->Play();
  audio.PlayBGM(BackgroundMusic::IntroScene);

  audio.PauseBGM();
  EXPECT_TRUE(audio.bgm[1]->IsPaused());
  for (auto& s : audio.sfx) EXPECT_TRUE(s->IsPlaying());
  // Stopping also ends the pause: the track goes from paused to neither paused nor playing.
  audio.StopBGM();
  EXPECT_FALSE(audio.bgm[1]->IsPaused());
  EXPECT_FALSE(audio.bgm[1]->IsPlaying());
  for (auto& s : audio.sfx) EXPECT_TRUE(s->IsPlaying());

  // The music was stopped just above, so it is started again to show that StopSFX leaves it
  // running.
  audio.PlayBGM(BackgroundMusic::IntroScene);
  audio.StopSFX();
  for (auto& s : audio.sfx) EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(audio.bgm[1]->IsPlaying());
}

// Runs 2 arrays by 5 values by 3 earlier volumes, 30 combinations, each in its own Sim. An input
// of 1.5 must end as 1 and -0.2 as 0, whatever the volume was before.
TEST(AudioManager, VolumeChangesSetEverySourceOfTheirArrayWithinZeroAndOne) {
  struct Case {
    float value, expected;
  };
  const Case cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
  for (bool effects : {true, false}) {
    for (const auto& c : cases) {
      for (float before : {0.0f, 0.3f, 1.0f}) {
        SCOPED_TRACE(std::string(effects ? "sfx " : "bgm ") + std::to_string(c.value) + " after " +
                     std::to_string(before));
        Sim sim;
        ASSERT_TRUE(sim.LoadJson(ManagerScene(kEightEffects)));
        AudioManager& audio = Manager();
        // Both arrays get the earlier volume, so the array that is not being changed has a known
        // value to be compared with.
        for (auto* list : {&audio.sfx, &audio.bgm})
          for (auto& s : *list) s->SetVolume(before);
        audio.PlayBGM(BackgroundMusic::TitleScene);
        effects ? audio.ChangeSFXVolume(c.value) : audio.ChangeBGMVolume(c.value);
        for (auto& s : audio.sfx) EXPECT_FLOAT_EQ(s->Volume(), effects ? c.expected : before);
        for (auto& s : audio.bgm) EXPECT_FLOAT_EQ(s->Volume(), effects ? before : c.expected);
        // The playing track hears it at once.
        EXPECT_FLOAT_EQ(sim.Audio().Volume(audio.bgm[0]->SourceId()), effects ? before : c.expected);
      }
    }
  }
}

// Position 1 loses its source while the array keeps its length, so Click must still be found at 0
// and Select must hit the gap.
TEST(AudioManager, AGoneSourceIsLoggedAndTheOthersStillPlay) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(ManagerScene(kEightEffects)));
  AudioManager& audio = Manager();
  sim->Destroy(&audio.sfx[1]->Object());
  // The destruction is given a frame to complete before the empty position is used.
  sim.Frames(1);
  audio.PlaySFX(SoundEffect::Select);
  audio.PlaySFX(SoundEffect::Click);
  // These two calls walk the whole array and so have to get past the empty position as well.
  audio.ChangeSFXVolume(0.2f);
  audio.StopSFX();
  EXPECT_TRUE(sim.Log().Has("sfx[1] has no audio source"));
  EXPECT_TRUE(sim.Audio().Played("Click"));
}

TEST(AudioManager, TheTemplateHoldsOneSourcePerValueInEnumerationOrder) {
  Sim sim;
  SceneObject* copy = sim->Instantiate(sim->GetAssets().LoadTemplate("managers/AudioManager"));
  ASSERT_TRUE(copy);
  AudioManager& audio = Manager();
  const auto& effects = EnumNamesOf(static_cast<SoundEffect*>(nullptr));
  const auto& music = EnumNamesOf(static_cast<BackgroundMusic*>(nullptr));
  ASSERT_EQ(effects.size(), 14u);
  ASSERT_EQ(music.size(), 5u);
  ASSERT_EQ(audio.sfx.size(), effects.size());
  ASSERT_EQ(audio.bgm.size(), music.size());
  std::string folder = sim->GetAssets().PathOf("audio");
  for (size_t i = 0; i < effects.size(); ++i) {
    SCOPED_TRACE(effects[i].first);
    EXPECT_EQ(int(effects[i].second), int(i));
    ASSERT_TRUE(audio.sfx[i]);
    EXPECT_EQ(audio.sfx[i]->clip, effects[i].first);
    EXPECT_EQ(audio.sfx[i]->group, "SFX");
    EXPECT_FALSE(audio.sfx[i]->loop);
    EXPECT_TRUE(Files::IsFile(Files::Join(folder, effects[i].first + ".json")));
  }
  for (size_t i = 0; i < music.size(); ++i) {
    SCOPED_TRACE(music[i].first);
    EXPECT_EQ(int(music[i].second), int(i));
    ASSERT_TRUE(audio.bgm[i]);
    EXPECT_EQ(audio.bgm[i]->clip, music[i].first);
    EXPECT_EQ(audio.bgm[i]->group, "BGM");
    EXPECT_TRUE(audio.bgm[i]->loop);
    EXPECT_TRUE(Files::IsFile(Files::Join(folder, music[i].first + ".json")));
  }
  EXPECT_TRUE(sim.Log().Entries().empty());
}

// Each setter writes its own group and the master, but leaves the other group alone. Both orders
// are tried, so neither group can pass by being the one that always wins.
TEST(AudioMix, MasterFollowsWhicheverGroupWasSetLast) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Mix", "components": [{"type": "AudioMix", "audioMixer": "AudioMixer"}]} ]})"));
  AudioMix& mix = *sim.Find("Mix")->GetComponent<AudioMix>();
  // Starts from 99, a level no check expects, so a failed read cannot look like a correct value.
  auto level = [&](const char* parameter) {
    float value = 99;
    EXPECT_TRUE(mix.audioMixer->GetFloat(parameter, value)) << parameter;
    return value;
  };
  mix.SetBGM(-12);
  mix.SetSFX(-3);
  EXPECT_EQ(level("MasterVolume"), -3);
  EXPECT_EQ(level("BGMVolume"), -12);
  EXPECT_EQ(level("SFXVolume"), -3);
  EXPECT_NEAR(sim.Audio().GroupGain(AudioDevice::kMasterGroup), AudioMixer::DecibelsToGain(-3), 1e-6f);

  // Now the music is set last: the master moves from -3 to -30 while the effects stay at -3.
  mix.SetBGM(-30);
  EXPECT_EQ(level("MasterVolume"), -30);
  EXPECT_EQ(level("SFXVolume"), -3);
  EXPECT_NEAR(sim.Audio().GroupGain("BGM"), AudioMixer::DecibelsToGain(-30), 1e-6f);
}

// Follows a value from a control through the scene's binding into the mixer, with no code of the
// test calling SetBGM directly.
TEST(AudioMix, ControlsBindToItFromSceneData) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Mix", "components": [{"type": "AudioMix", "audioMixer": "AudioMixer"}]},
    {"name": "MusicSlider", "components": [{"type": "AudioMixTestSlider",
      "onValueChanged": [{"object": "Mix", "call": "AudioMix.SetBGM"}]}]} ]})"));
  sim.Find("MusicSlider")->GetComponent<AudioMixTestSlider>()->onValueChanged.Invoke(Value(-40.0f));
  float music = 0, master = 0;
  AudioMixer& mixer = *sim->Get<AudioSystem>().Mixer();
  mixer.GetFloat("BGMVolume", music);
  mixer.GetFloat("MasterVolume", master);
  EXPECT_EQ(music, -40);
  EXPECT_EQ(master, -40);
  // The component's mixer and the audio system's must be the same object, or levels set through
  // one would not show in the other.
  EXPECT_EQ(sim.Find("Mix")->GetComponent<AudioMix>()->audioMixer.get(), &mixer);
}

}  // namespace
}  // namespace sw
