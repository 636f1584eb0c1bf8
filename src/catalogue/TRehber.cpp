#include "catalogue/TRehber.h"

QString TRehber::RehberCreate(TConnection &, TRehberListType, bool, const QStringList &) { return QString(); }
