// The gallery's pictures of the levels, drawn in code onto the sprite sheet: each level's place
// (its sky and ground, the car of a car level) with the person lying there, a gift for a bonus
// level still locked and a star for one unlocked. Named "gallery_" + the scene's bare name.
#pragma once

namespace content::ui {

// Makes sure the pictures are on the sheet (they are added by a static registrar in this file's
// source, which a call from the gallery's builder keeps linked).
bool GalleryArtAdded();

}  // namespace content::ui
