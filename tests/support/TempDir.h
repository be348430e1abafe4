#pragma once

#include <QTemporaryDir>
#include <QTest>

// A fresh data folder per test, removed afterwards.
class TempDataDir
{
public:
    TempDataDir() { QVERIFY2(dir_.isValid(), "could not make a temporary folder"); }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};
