/*
 * Holds the table of levels, one row for each scene, and hands it out as a single read-only list.
 * MakeDesigns writes the rows in full, and LevelDesigns keeps the result for the rest of the run.
 * A new level is a new row here, with its place, flags, steps and coins together.
 */
#include "content/levels/LevelDesigns.h"

#include "content/Palette.h"

namespace content {
namespace {

// Rows name their fields, and C++ wants those names in the order LevelDesign declares them. A
// field left out keeps its default: Park1 sets only `inverted`, so `bonus` and `inCar` stay false,
// and no row turns on `rewardedOffers`. Titles repeat between rows, so tell levels apart by path.
std::vector<LevelDesign> MakeDesigns() {
  using namespace palette;
  using K = StepKind;
  // Patterns the rows keep: WakeUp comes last, Placement is followed at once by Reset, and CarDoor
  // appears just where `inCar` is set, ahead of Placement. The steps that are only watched have an
  // empty text, except Bones. Bonus rows skip the Intro and pay 75, more than the 20 to 60 of the
  // others.
  return {
      // The tutorials bring in one skill each.
      {.path = "scenes/levels/Tutorial1.scene",
       .title = "FIRST AID",
       .sky = kSkyDay,
       .ground = kGrass,
       .accent = kAccentRed,
       .steps = {{K::Intro, ""}, {K::HeartMassage, "Tap on the beat"}, {K::WakeUp, ""}},
       .reward = 20,
       .consolation = 5},
      {.path = "scenes/levels/Tutorial2.scene",
       .title = "FIRST AID",
       .sky = kSkyPale,
       .ground = kPavement,
       .accent = kAccentRed,
       .steps = {{K::Intro, ""}, {K::Breath, "Blow air into the lungs"}, {K::WakeUp, ""}},
       .reward = 25,
       .consolation = 5},
      {.path = "scenes/levels/Tutorial3.scene",
       .title = "FIRST AID",
       .sky = kSkySunset,
       .ground = kGrassDeep,
       .accent = kAccentRed,
       .steps = {{K::Intro, ""},
                 {K::Placement, "Drag them into the area"},
                 {K::Reset, ""},
                 {K::HeartMassage, "Tap on the beat"},
                 {K::WakeUp, ""}},
       .reward = 30,
       .consolation = 5},
      // The looping levels combine them.
      {.path = "scenes/levels/Street1.scene",
       .title = "CAR CRASH",
       .sky = kSkyCity,
       .ground = kAsphalt,
       .accent = kAccentTeal,
       .inCar = true,
       .steps = {{K::Intro, ""},
                 {K::CarDoor, "Tap the door"},
                 {K::Placement, "Pull out, lay them flat"},
                 {K::Reset, ""},
                 {K::Breath, "Give rescue breaths"},
                 {K::HeartMassage, "Tap on the beat"},
                 {K::WakeUp, ""}},
       .reward = 40,
       .consolation = 10},
      {.path = "scenes/levels/Park1.scene",
       .title = "CITY PARK",
       .sky = kSkyClear,
       .ground = kParkLawn,
       .accent = kAccentAmber,
       .inverted = true,
       .steps = {{K::Intro, ""},
                 {K::Bones, "Check for broken bones"},
                 {K::Breath, "Give rescue breaths"},
                 {K::HeartMassage, "Tap on the beat"},
                 {K::WakeUp, ""}},
       .reward = 45,
       .consolation = 10},
      {.path = "scenes/levels/Beach1.scene",
       .title = "THE BEACH",
       .sky = kSkySea,
       .ground = kSand,
       .accent = kAccentBlue,
       .steps = {{K::Intro, ""},
                 {K::Placement, "Lay them in the area"},
                 {K::Reset, ""},
                 {K::HeartMassage, "Tap on the beat"},
                 {K::Breath, "Give rescue breaths"},
                 {K::WakeUp, ""}},
       .reward = 50,
       .consolation = 10},
      {.path = "scenes/levels/Parking1.scene",
       .title = "CAR PARK",
       .sky = kSkyPale,
       .ground = kAsphalt,
       .accent = kAccentTeal,
       .inCar = true,
       .inverted = true,
       .steps = {{K::Intro, ""},
                 {K::CarDoor, "Tap the door"},
                 {K::Placement, "Pull out, lay them flat"},
                 {K::Reset, ""},
                 {K::Bones, "Check for broken bones"},
                 {K::HeartMassage, "Tap on the beat"},
                 {K::WakeUp, ""}},
       .reward = 60,
       .consolation = 15},
      // The bonus levels are one quick skill each.
      {.path = "scenes/bonus/Bonus1.scene",
       .title = "BONUS",
       .sky = kNightViolet,
       .ground = kStageViolet,
       .accent = kAccentAmber,
       .bonus = true,
       .steps = {{K::HeartMassage, "Tap on the beat"}, {K::WakeUp, ""}},
       .reward = 75,
       .consolation = 15},
      {.path = "scenes/bonus/Bonus2.scene",
       .title = "BONUS",
       .sky = kNightTeal,
       .ground = kStageTeal,
       .accent = kAccentAmber,
       .bonus = true,
       .inverted = true,
       .steps = {{K::Breath, "Give rescue breaths"}, {K::WakeUp, ""}},
       .reward = 75,
       .consolation = 15},
  };
}

}  // namespace

const std::vector<LevelDesign>& LevelDesigns() {
  // Built at the first call and only once, even if several threads arrive together. Because the
  // vector is const and lives until the program ends, callers may keep references to its rows
  // instead of copying them.
  static const std::vector<LevelDesign> designs = MakeDesigns();
  return designs;
}

}  // namespace content
