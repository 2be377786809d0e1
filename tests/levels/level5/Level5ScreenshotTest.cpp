// Level 5 drawn for real: at its start, mid-way and with the level-complete panel in. Each frame
// is saved as a PNG (see harness::screenshotPath).
#include <gtest/gtest.h>

#include "tests/levels/LevelScreenshots.h"
#include "tests/levels/level5/Level5TestSupport.h"

namespace level5test {
namespace {

using harness::colourDistance;

class Screenshots : public LevelScreenshots<Level5Player, Level_Screen_5> {
protected:
    // A point on the body of cloth i hanging on its place: the cloth hangs below its peg.
    Vec2 clothBody(int cloth) const { return p.scene({lineSlot(cloth).x, lineSlot(cloth).y - 90}); }
};

TEST_F(Screenshots, Level5HangsItsClothesAndItsPanelComesIn) {
    // The start: the character stands in front of the line, the panel still empty.
    p.h.advance(1.5f);
    EXPECT_GT(colourDistance(at(l->characterBody->position()), at(p.scene({900, 650}))), 30)
        << "the character is drawn";
    keep("level5_start.png");
    p.finishIntro();

    // Mid-way: the first batch hung, page 1 shown with two of its clothes hung and a third held.
    for (int i = 1; i <= 4; ++i) p.hang(i);
    p.h.advance(0.6f);
    p.pageTo(1);
    const engine::Rgba8 bareLine = at(clothBody(5));
    p.hang(5);
    p.hang(6);
    p.dragThumbTo(7, p.scene({520, 330}));
    p.h.advance(0.3f);
    EXPECT_GT(colourDistance(at(clothBody(5)), bareLine), 30) << "the hung cloth is drawn on the line";
    keep("level5_midway.png");

    p.up(p.scene({520, 330}));
    p.h.frames(1);
    for (int i = 7; i <= 8; ++i) p.hang(i);
    p.h.advance(0.6f);
    for (int batch = 2; batch < 4; ++batch) {
        p.pageTo(batch);
        for (int i = 4 * batch + 1; i <= 4 * batch + 4; ++i) p.hang(i);
        p.h.advance(0.6f);
    }
    p.h.advance(2.0f);
    // Between the two buttons, the panel's own colour lies over the line.
    EXPECT_GT(colourDistance(at(p.scene({512, 290})), at(p.scene({900, 650}))), 30);
    keep("level5_panel.png");
}

}   // namespace
}   // namespace level5test
