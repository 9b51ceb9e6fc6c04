// What makes one level scene unlike the others: its place and colours, where the person lies,
// and the first-aid steps the player carries out, in order, with their instruction texts.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace content {

enum class StepKind {
  Intro,         // an opening camera shot
  CarDoor,       // tap the car door open
  Placement,     // drag the limbs into the marked area (out of the car first, in a car level)
  Reset,         // watch the body being laid straight
  Bones,         // watch the bones view
  Breath,        // hold and release for rescue breaths
  HeartMassage,  // tap in rhythm on the heart monitor
  WakeUp,        // watch the person wake up: the level is won
};

struct PlannedStep {
  StepKind kind;
  std::string text;  // the instruction shown while it runs; empty hides the box
};

struct LevelDesign {
  std::string path;   // scenes/levels/<Name>.scene
  std::string title;  // shown on the main menu
  engine::Color sky;
  engine::Color ground;
  engine::Color accent;  // buttons and highlights
  bool bonus = false;
  // The person sits in a car and is pulled out through its door first.
  bool inCar = false;
  // The person lies the other way round: the head at the smaller x, so the mirrored cameras and
  // hands are used.
  bool inverted = false;
  // Ends with WakeUp.
  std::vector<PlannedStep> steps;
  // Coins the success screen pays, and the consolation the failure screen pays.
  int reward = 20;
  int consolation = 5;
  // The success and failure screens' rewarded-video offers, in place of their continue buttons;
  // off until the game shows ads.
  bool rewardedOffers = false;
};

}  // namespace content
