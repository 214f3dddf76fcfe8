#include "shell/molvek_demo.h"

#include <algorithm>
#include <limits>

namespace {

// The pace runs from 1000 to 20000 ms between slides in steps of 2000.
constexpr int kFastest = 1000;
constexpr int kSlowest = 20000;
constexpr int kStep = 2000;

} // namespace

// The play state is the pair of Timer1.Enabled and the pause button's caption ("STOP" or "weiter"); the
// caption is never reset, so it carries over to the next show.
void MolvekDemo::Command5_Click(Integer index) {
    forms::CommandButton& pause = Command5[1];
    switch (index) {
    case 1:
        if (pause.caption() == u"STOP") {
            pause.setCaption(QStringLiteral("weiter"));
            Timer1.setEnabled(false);
        } else {
            pause.setCaption(QStringLiteral("STOP"));
            Timer1.setEnabled(true);
            Timer1_Timer();
        }
        break;
    case 2:
        slidenr = std::max<Integer>(forms::checked16(slidenr - 1), 1);
        Timer1.setEnabled(false);
        pause.setCaption(QStringLiteral("weiter"));
        demoshow(slidenr);
        break;
    case 3:
        pause.setCaption(QStringLiteral("STOP"));
        // At the last slide number the count stays put instead of overflowing.
        if (slidenr < std::numeric_limits<Integer>::max())
            ++slidenr;
        if (slidenr <= List2.listCount()) {
            Timer1.setEnabled(false);
            demoshow(slidenr);
            Timer1.setEnabled(true);
        }
        break;
    case 4: {
        int v = Timer1.interval() - kStep;
        if (v < kFastest) {
            v = kFastest;
            Command5[4].setVisible(false);
        }
        Command5[5].setVisible(true);
        Timer1.setInterval(v);
        break;
    }
    case 5: {
        int v = Timer1.interval();
        if (v < kStep)
            v = 0;
        v += kStep;
        if (v > kSlowest) {
            v = kSlowest;
            Command5[5].setVisible(false);
        }
        Command5[4].setVisible(true);
        Timer1.setInterval(v);
        break;
    }
    case 6:
        Timer1.setEnabled(false);
        vis_1(1);
        Label3.setVisible(true);
        Picture1.setVisible(false);
        break;
    default:
        break;
    }
}
