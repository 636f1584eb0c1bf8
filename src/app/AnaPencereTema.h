#pragma once
#include <QPalette>
#include <QString>

class TProperties;

// The main window's look from the company colours (Windows BGR values, so the defaults are warm
// browns and creams): Fusion for the whole application, the window's palette and one style sheet.
namespace AnaPencereTema {

// Switches the application to Fusion, which takes the palette's colours everywhere.
void fusionKur();
QPalette palet(const TProperties &p, QPalette taban);
QString stil(const TProperties &p);

} // namespace AnaPencereTema
