#include "shell/molvek_demo.h"

#include "forms/errors.h"
#include "player/caption.h"
#include "player/fitting.h"
#include "player/picture_path.h"
#include "script/slide_line.h"

#include <QFontMetrics>
#include <QPainter>

#include <limits>

namespace {

// What the show area shows for a slide whose picture cannot be shown, so the show can go on: a framed
// notice that is fitted and centred like any picture.
forms::Picture unavailableNotice(const QString& name) {
    QFont font = forms::toQFont({QStringLiteral("Arial"), 12, true});
    const QString text = QStringLiteral("Bild nicht verfügbar: ") + name;
    const QFontMetrics metrics(font);
    const QSize size(std::min(metrics.horizontalAdvance(text) + 48, 1000), metrics.height() + 32);
    QPixmap notice(size);
    notice.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&notice);
    painter.setPen(QColor(0x80, 0x00, 0x00));
    painter.drawRect(notice.rect().adjusted(0, 0, -1, -1));
    painter.setFont(font);
    painter.drawText(notice.rect().adjusted(16, 0, -16, 0), Qt::AlignCenter | Qt::TextSingleLine,
                     metrics.elidedText(text, Qt::ElideMiddle, size.width() - 32));
    return notice;
}

forms::Picture slidePicture(const QString& picpath, const QString& name) {
    if (const auto path = picturePath(picpath, name)) {
        try {
            return forms::loadPicture(*path);
        } catch (const forms::RuntimeError&) {
        }
    }
    return unavailableNotice(name);
}

} // namespace

void MolvekDemo::demoshow(Integer n) {
    const int i = n - 1;
    const int c = List2.listCount();
    if (i == c)
        return;
    if (i > c) {
        Timer1.setEnabled(false);
        vis_1(1);
        Picture1.setVisible(false);
        return;
    }

    const slideline::Slide slide = slideline::parse(List2.list(i));
    // Decoded once, shown by both the measuring box and the display control.
    const forms::Picture picture = slidePicture(picpath, slide.pictureName);
    Picture6.setPicture(picture);
    Image6.setPicture(picture);
    zentrieren();
    Label1.setFontSize(static_cast<float>(caption::fontSize(slide.fontSize, Label1.height())));
    Label1.setFontBold(slide.bold);
    Label1.setCaption(caption::shownText(slide.caption, Label1.width(), Label1.height()));
    Label1.refresh();
}

void MolvekDemo::Timer1_Timer() {
    // At the last slide number the count stays put instead of overflowing.
    if (slidenr < std::numeric_limits<Integer>::max())
        ++slidenr;
    demoshow(slidenr);
}

void MolvekDemo::zentrieren() {
    const auto size = fitting::fit(static_cast<float>(Picture6.width()),
                                   static_cast<float>(Picture6.height()), margin, areawidth, areaheight);
    if (size.scaled)
        Image6.setStretch(true);
    Image6.setHeight(size.height);
    Image6.setWidth(size.width);
    const int h = Image6.height();
    const int w = Image6.width();
    Image6.setLeft(fitting::centred(static_cast<float>(w), margin, areawidth));
    Image6.setTop(fitting::centred(static_cast<float>(h), margin, areaheight));
}
