#pragma once
class QSettings;
class QWidget;

// What the window's layout store keeps besides the geometry: the column widths of every named
// grid over a TGridModel (group "sutunlar/<grid>", one key per field) and the state of every
// check box marked with the property "yerlesimdeSakla" (group "secimler", key = object name).
namespace PencereYerlesimi {

constexpr const char *SaklaOzelligi = "yerlesimdeSakla";

// Reads the store into the grids' models (applied now and whenever the grid's widths are applied
// again) and into the marked check boxes.
void oku(QSettings &depo, QWidget *kok);
void yaz(QSettings &depo, QWidget *kok);

} // namespace PencereYerlesimi
