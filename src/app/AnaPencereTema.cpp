/*
 * Builds the main window's look from one TProperties colour set: fusionKur switches the whole
 * application to the Fusion style, palet fills a palette with the form and grid colours, and stil
 * returns a single style sheet for the top bar, toolbars, name bar, grids, editors, footer and
 * status bar. Two helpers turn a colour into "#rrggbb" text and into a top-to-bottom two-stop
 * gradient, which most rules use. The functions share no state; the caller applies what palet and
 * stil return.
 */
#include "app/AnaPencereTema.h"
#include "session/TProperties.h"

#include <QApplication>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>

namespace {

// HexRgb drops alpha, so a translucent colour is written as its opaque "#rrggbb".
QString renk(const QColor &c) { return c.name(QColor::HexRgb); }

QString dikey(const QColor &ust, const QColor &alt)
{
    // y1:0 to y2:1 runs the gradient top to bottom, with ust at the top edge.
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)").arg(renk(ust), renk(alt));
}

} // namespace

namespace AnaPencereTema {

void fusionKur()
{
    // Comparing the name case-insensitively keeps an application already on Fusion from having a
    // new style created and set.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// The palette comes in by value, so every role not set here keeps the caller's base value.
QPalette palet(const TProperties &p, QPalette pal)
{
    pal.setColor(QPalette::Window, p.P_FormColor);
    pal.setColor(QPalette::WindowText, p.P_FormTextColor);
    pal.setColor(QPalette::Text, p.P_FormTextColor);
    pal.setColor(QPalette::Base, p.P_GridFirstColor);
    pal.setColor(QPalette::AlternateBase, p.P_GridNextColor);
    pal.setColor(QPalette::Highlight, p.P_GridActiveColor);
    pal.setColor(QPalette::HighlightedText, p.P_GridActiveTextColor);
    // lighter(103) makes buttons 3% brighter than the form, e.g. a value of 200 becomes 206.
    pal.setColor(QPalette::Button, p.P_FormColor.lighter(103));
    return pal;
}

QString stil(const TProperties &p)
{
    // darker(160) divides the brightness by 1.6, e.g. a stop colour of value 200 gives a border of
    // value 125.
    const QColor kenar = p.P_TopBarButtonColorStop.darker(160);
    const QString dugmeler = QStringLiteral("#tbrMain QToolButton, #RzToolbar1 QToolButton, #RzToolbar2 QToolButton, "
                                            "#RzToolbar3 QToolButton, #RzToolbar4 QToolButton");
    // Appends a pseudo-state to each of the five button selectors, giving "#tbrMain
    // QToolButton:hover, #RzToolbar1 QToolButton:hover, …"; appending once to the joined list
    // would affect only the last selector.
    auto secici = [&dugmeler](const char *durum) {
        QStringList s = dugmeler.split(QStringLiteral(", "));
        for (QString &x : s)
            x += QString::fromLatin1(durum);
        return s.join(QStringLiteral(", "));
    };
    QString css;
    css += QStringLiteral("#pnlUst { background: %1; border-bottom: 1px solid %2; }\n")
               .arg(dikey(p.P_TopBarColorStart, p.P_TopBarColorStop), renk(p.P_TopBarColorStart));
    // The toolbars share the top bar's gradient.
    css += QStringLiteral("#tbrMain, #RzToolbar1, #RzToolbar2, #RzToolbar3, #RzToolbar4, #RzToolbar8 "
                          "{ background: transparent; border: none; spacing: 4px; }\n");
    css += dugmeler + QStringLiteral(" { color: %1; background: %2; border: 1px solid %3; border-radius: 5px; "
                                     "padding: 3px 5px; margin: 1px; }\n")
                          .arg(renk(p.P_TopBarTextColor), dikey(p.P_TopBarButtonColorStart, p.P_TopBarButtonColorStop),
                               renk(kenar));
    // Same selector as the first one in dugmeler, so this later rule only adds width and weight to
    // the main toolbar's buttons.
    css += QStringLiteral("#tbrMain QToolButton { min-width: 64px; font-weight: 600; }\n");
    css += secici(":hover") + QStringLiteral(" { background: %1; }\n")
                                  .arg(dikey(p.P_TopBarButtonColorStart.lighter(106),
                                             p.P_TopBarButtonColorStop.lighter(112)));
    // Swapping the stops makes the button look pushed in; coming after the :hover rule with equal
    // specificity, it wins while a hovered button is pressed or checked.
    css += secici(":pressed") + QStringLiteral(", ") + secici(":checked") +
           QStringLiteral(" { background: %1; border: 1px solid %2; }\n")
               .arg(dikey(p.P_TopBarButtonColorStop, p.P_TopBarButtonColorStart), renk(kenar.darker(130)));
    css += QStringLiteral("#pnlMusteriAdi { background: %1; color: %2; border-bottom: 1px solid %3; padding: 3px 12px; }\n")
               .arg(dikey(p.P_NameBarColorStar, p.P_NameBarColorStop), renk(p.P_NameBarTextColor),
                    renk(p.P_NameBarColorStop.darker(130)));
    // Grids: header, first and second row, selected row.
    css += QStringLiteral("QTableView { background: %1; alternate-background-color: %2; selection-background-color: %3; "
                          "selection-color: %4; gridline-color: #d9ccb4; }\n")
               .arg(renk(p.P_GridFirstColor), renk(p.P_GridNextColor), renk(p.P_GridActiveColor),
                    renk(p.P_GridActiveTextColor));
    // Only the header text colour comes from the properties; the header gradient and borders are
    // fixed colours.
    css += QStringLiteral("QHeaderView::section { color: %1; background: %2; border: none; "
                          "border-right: 1px solid #d6c6a8; border-bottom: 1px solid #c9b48f; padding: 4px 6px; "
                          "font-weight: 600; }\n")
               .arg(renk(p.P_HeaderTextColor), dikey(QColor(0xfc, 0xf8, 0xf1), QColor(0xec, 0xe0, 0xca)));
    // The focused editor.
    css += QStringLiteral("QLineEdit:focus, QComboBox:focus, QAbstractSpinBox:focus, QPlainTextEdit:focus, "
                          "QTextEdit:focus { background: %1; }\n")
               .arg(renk(p.P_ComponentsFocusColor));
    // The news line uses fixed dark colours whatever the properties hold.
    css += QStringLiteral("#ledHaber { background: #2b1d0a; color: #ffcf70; border-radius: 3px; font-weight: 600; }\n");
    css += QStringLiteral("#pnlFooter { background: %1; border-top: 1px solid %2; }\n")
               .arg(renk(p.P_FormColor), renk(p.P_NameBarColorStop));
    css += QStringLiteral("QStatusBar { background: %1; } QStatusBar::item { border: none; } "
                          "QStatusBar QLabel { padding: 1px 8px; border-right: 1px solid #cdbb9a; }\n")
               .arg(dikey(QColor(0xf7, 0xf1, 0xe6), QColor(0xe6, 0xd9, 0xc1)));
    css += QStringLiteral("#lblSayfaBaslik { color: %1; }\n").arg(renk(p.P_NameBarTextColor));
    return css;
}

} // namespace AnaPencereTema
