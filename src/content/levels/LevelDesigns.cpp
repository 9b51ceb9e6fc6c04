#include "content/levels/LevelDesigns.h"

namespace content {
namespace {

using engine::Color;

std::vector<LevelDesign> MakeDesigns() {
  const Color red = Color::FromBytes(229, 57, 53);
  const Color teal = Color::FromBytes(0, 150, 136);
  const Color amber = Color::FromBytes(255, 160, 0);
  const Color blue = Color::FromBytes(30, 136, 229);
  using K = StepKind;
  return {
      // The tutorials bring in one skill each.
      {.path = "scenes/levels/Tutorial1.scene",
       .title = "FIRST AID",
       .sky = Color::FromBytes(135, 206, 235),
       .ground = Color::FromBytes(120, 170, 90),
       .accent = red,
       .steps = {{K::Intro, ""}, {K::HeartMassage, "Tap on the beat"}, {K::WakeUp, ""}}},
      {.path = "scenes/levels/Tutorial2.scene",
       .title = "FIRST AID",
       .sky = Color::FromBytes(150, 200, 240),
       .ground = Color::FromBytes(160, 160, 160),
       .accent = red,
       .steps = {{K::Intro, ""}, {K::Breath, "Hold to blow air in"}, {K::WakeUp, ""}}},
      {.path = "scenes/levels/Tutorial3.scene",
       .title = "FIRST AID",
       .sky = Color::FromBytes(250, 200, 150),
       .ground = Color::FromBytes(110, 150, 80),
       .accent = red,
       .steps = {{K::Intro, ""},
                 {K::Placement, "Drag them into the area"},
                 {K::Reset, ""},
                 {K::HeartMassage, "Tap on the beat"},
                 {K::WakeUp, ""}}},
      // The looping levels combine them.
      {.path = "scenes/levels/Street1.scene",
       .title = "CAR CRASH",
       .sky = Color::FromBytes(170, 190, 210),
       .ground = Color::FromBytes(90, 90, 95),
       .accent = teal,
       .inCar = true,
       .steps = {{K::Intro, ""},
                 {K::CarDoor, "Tap the door"},
                 {K::Placement, "Pull them out of the car"},
                 {K::Reset, ""},
                 {K::Breath, "Give rescue breaths"},
                 {K::HeartMassage, "Tap on the beat"},
                 {K::WakeUp, ""}}},
      {.path = "scenes/levels/Park1.scene",
       .title = "CITY PARK",
       .sky = Color::FromBytes(140, 200, 250),
       .ground = Color::FromBytes(90, 160, 70),
       .accent = amber,
       .inverted = true,
       .steps = {{K::Intro, ""},
                 {K::Bones, "Check for broken bones"},
                 {K::Breath, "Give rescue breaths"},
                 {K::HeartMassage, "Tap on the beat"},
                 {K::WakeUp, ""}}},
      {.path = "scenes/levels/Beach1.scene",
       .title = "THE BEACH",
       .sky = Color::FromBytes(120, 200, 255),
       .ground = Color::FromBytes(235, 215, 160),
       .accent = blue,
       .steps = {{K::Intro, ""},
                 {K::Placement, "Lay them in the area"},
                 {K::Reset, ""},
                 {K::HeartMassage, "Tap on the beat"},
                 {K::Breath, "Give rescue breaths"},
                 {K::WakeUp, ""}}},
      {.path = "scenes/levels/Parking1.scene",
       .title = "CAR PARK",
       .sky = Color::FromBytes(200, 200, 190),
       .ground = Color::FromBytes(110, 110, 115),
       .accent = teal,
       .inCar = true,
       .inverted = true,
       .steps = {{K::Intro, ""},
                 {K::CarDoor, "Tap the door"},
                 {K::Placement, "Pull them out of the car"},
                 {K::Bones, "Check for broken bones"},
                 {K::HeartMassage, "Tap on the beat"},
                 {K::WakeUp, ""}}},
      // The bonus levels are one quick skill each.
      {.path = "scenes/bonus/Bonus1.scene",
       .title = "BONUS",
       .sky = Color::FromBytes(60, 40, 90),
       .ground = Color::FromBytes(70, 60, 110),
       .accent = amber,
       .bonus = true,
       .steps = {{K::HeartMassage, "Tap on the beat"}, {K::WakeUp, ""}}},
      {.path = "scenes/bonus/Bonus2.scene",
       .title = "BONUS",
       .sky = Color::FromBytes(20, 60, 80),
       .ground = Color::FromBytes(40, 90, 110),
       .accent = amber,
       .bonus = true,
       .inverted = true,
       .steps = {{K::Breath, "Give rescue breaths"}, {K::WakeUp, ""}}},
  };
}

}  // namespace

const std::vector<LevelDesign>& LevelDesigns() {
  static const std::vector<LevelDesign> designs = MakeDesigns();
  return designs;
}

}  // namespace content
