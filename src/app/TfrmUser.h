#pragma once
#include <QWidget>

// Never shown: holds the report templates the payment receipts print (the virtual-POS receipt).
class TfrmUser : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmUser(QWidget *parent = nullptr);
};
