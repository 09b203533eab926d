// SPDX-License-Identifier: MIT
#include "application_title.h"

QString ApplicationTitle(const QString& programPath) {
    QString name = programPath.section(u'/', -1);
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}
