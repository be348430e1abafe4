#pragma once

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QtTest>

// Compares two icons as the windows show them: every size a toolbar or
// menu asks for, at both pixel ratios, in every mode.
inline void compareIcons(const QIcon& actual, const QIcon& expected)
{
    QVERIFY(!actual.isNull());
    QCOMPARE(actual.availableSizes(), expected.availableSizes());
    for (int side : {8, 16, 20, 24, 32, 48}) {
        for (qreal ratio : {1.0, 2.0}) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                const QImage a = actual.pixmap(QSize(side, side), ratio, mode).toImage();
                const QImage e = expected.pixmap(QSize(side, side), ratio, mode).toImage();
                QVERIFY2(a == e, qPrintable(QStringLiteral("differs at %1 px, ratio %2, mode %3")
                                                .arg(side).arg(ratio).arg(int(mode))));
            }
            // Painted straight onto a surface, as item views draw icons.
            const auto painted = [&](const QIcon& icon) {
                QImage surface(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
                surface.setDevicePixelRatio(ratio);
                surface.fill(Qt::transparent);
                QPainter painter(&surface);
                icon.paint(&painter, QRect(0, 0, side, side));
                return surface;
            };
            QVERIFY2(painted(actual) == painted(expected),
                     qPrintable(QStringLiteral("painted differently at %1 px, ratio %2").arg(side).arg(ratio)));
        }
    }
}
