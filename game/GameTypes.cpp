// The game's component types register themselves beside their classes; this file keeps the game
// library non-empty while subsystems are added.
