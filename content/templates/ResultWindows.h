#pragma once

namespace engine {
class Transform;
}

namespace Varko::UI {
class LevelLose;
class LevelWin;
}  // namespace Varko::UI

namespace content {

// The result windows of a level, each covering the canvas ("win", "lose"): a dark backdrop and a
// white panel with one main button ("claimButton", "dismissButton"), hidden until shown.
Varko::UI::LevelWin* BuildWinWindow(engine::Transform& canvas);
Varko::UI::LevelLose* BuildLoseWindow(engine::Transform& canvas);

}  // namespace content
