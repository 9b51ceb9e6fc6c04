// The game's colours by name. Scene and screen builders take their colours from here, so that a
// shade is chosen once and the doll, the car, the places and the screens stay in one family.
#pragma once

#include "engine/math/Color.h"

namespace content::palette {

using engine::Color;

// --- people ---
inline constexpr Color kSkin = Color::FromBytes(236, 188, 156);
inline constexpr Color kSkinShade = Color::FromBytes(214, 160, 128);  // nose, ears, knuckles
inline constexpr Color kRescuerSkin = Color::FromBytes(224, 172, 140);
inline constexpr Color kHair = Color::FromBytes(90, 60, 40);
inline constexpr Color kEyes = Color::FromBytes(34, 28, 30);
inline constexpr Color kLips = Color::FromBytes(176, 82, 78);
inline constexpr Color kShirt = Color::FromBytes(70, 130, 200);
inline constexpr Color kShirtTrim = Color::FromBytes(46, 96, 160);  // collar, hems
inline constexpr Color kButtons = Color::FromBytes(236, 236, 228);
inline constexpr Color kTrousers = Color::FromBytes(60, 62, 90);
inline constexpr Color kBelt = Color::FromBytes(52, 38, 30);
inline constexpr Color kBuckle = Color::FromBytes(214, 178, 76);
inline constexpr Color kShoes = Color::FromBytes(44, 40, 46);
inline constexpr Color kSoles = Color::FromBytes(228, 226, 220);
inline constexpr Color kRescuerSleeve = Color::FromBytes(228, 96, 52);
inline constexpr Color kRescuerCuff = Color::FromBytes(250, 238, 226);

// --- the car ---
inline constexpr Color kCarBody = Color::FromBytes(180, 40, 40);
inline constexpr Color kCarTrim = Color::FromBytes(50, 50, 55);  // bumpers, sills, seams
inline constexpr Color kCarGlass = Color::FromBytes(150, 196, 220);
inline constexpr Color kCarSeat = Color::FromBytes(120, 110, 100);
inline constexpr Color kTyre = Color::FromBytes(34, 34, 38);
inline constexpr Color kHubcap = Color::FromBytes(196, 200, 206);
inline constexpr Color kHeadlight = Color::FromBytes(255, 244, 200);
inline constexpr Color kTailLight = Color::FromBytes(220, 30, 40);
inline constexpr Color kIndicator = Color::FromBytes(255, 160, 30);

// --- places: skies and grounds of the levels ---
inline constexpr Color kSkyDay = Color::FromBytes(135, 206, 235);
inline constexpr Color kSkyPale = Color::FromBytes(150, 200, 240);
inline constexpr Color kSkySunset = Color::FromBytes(250, 200, 150);
inline constexpr Color kSkyCity = Color::FromBytes(170, 190, 210);
inline constexpr Color kSkyClear = Color::FromBytes(140, 200, 250);
inline constexpr Color kSkySea = Color::FromBytes(120, 200, 255);
inline constexpr Color kOfficeWall = Color::FromBytes(200, 200, 190);
inline constexpr Color kNightViolet = Color::FromBytes(60, 40, 90);
inline constexpr Color kNightTeal = Color::FromBytes(20, 60, 80);
inline constexpr Color kGrass = Color::FromBytes(120, 170, 90);
inline constexpr Color kGrassDeep = Color::FromBytes(110, 150, 80);
inline constexpr Color kParkLawn = Color::FromBytes(90, 160, 70);
inline constexpr Color kPavement = Color::FromBytes(160, 160, 160);
inline constexpr Color kAsphalt = Color::FromBytes(90, 90, 95);
inline constexpr Color kSand = Color::FromBytes(235, 215, 160);
inline constexpr Color kWoodFloor = Color::FromBytes(150, 120, 90);
inline constexpr Color kStageViolet = Color::FromBytes(70, 60, 110);
inline constexpr Color kStageTeal = Color::FromBytes(40, 90, 110);

// --- screens ---
inline constexpr Color kAccentRed = Color::FromBytes(229, 57, 53);
inline constexpr Color kAccentTeal = Color::FromBytes(0, 150, 136);
inline constexpr Color kAccentAmber = Color::FromBytes(255, 160, 0);
inline constexpr Color kAccentBlue = Color::FromBytes(30, 136, 229);
inline constexpr Color kSuccess = Color::FromBytes(67, 176, 71);
inline constexpr Color kWarning = Color::FromBytes(229, 57, 53);
inline constexpr Color kGold = Color::FromBytes(250, 196, 40);
inline constexpr Color kText = Color::White();
inline constexpr Color kInk{0.12f, 0.14f, 0.2f, 1.f};  // dark panels and text on light ones
inline constexpr Color kDim{0.f, 0.f, 0.f, 0.55f};     // the shade behind a result view

// --- the steps' markers in the world ---
inline constexpr Color kHandleIdle = Color::FromBytes(255, 196, 40);
inline constexpr Color kHandleHeld = Color::FromBytes(60, 170, 255);
inline constexpr Color kHandleValid = Color::FromBytes(70, 210, 100);
inline constexpr Color kZoneFill = Color::FromBytes(118, 196, 136);
inline constexpr Color kBone = Color::FromBytes(244, 241, 228);
// The dark rim round each bone of the bones view, so that it reads over skin and shirt alike.
inline constexpr Color kBoneRim = Color::FromBytes(34, 38, 58);

}  // namespace content::palette
