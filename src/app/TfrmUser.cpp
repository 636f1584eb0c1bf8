/*
 * Creates an empty, named widget that has no layout or children.
 */
#include "app/TfrmUser.h"

TfrmUser::TfrmUser(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUser"));
}
