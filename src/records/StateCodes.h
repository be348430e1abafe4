/*
 * Supplies the state codes for the address entries' state list as one QStringList, alphabetical by
 * code, so the District of Columbia, Puerto Rico and the Virgin Islands fall among the states.
 */
#pragma once

#include <QStringList>

// The state codes the address entries offer, in the order of their lists:
// the fifty states, the District of Columbia, Puerto Rico and the Virgin
// Islands.
inline QStringList stateCodes()
{
    // A new list of 53 codes is built on each call, so a caller may change its copy freely.
    return {
        QStringLiteral("AK"), QStringLiteral("AL"), QStringLiteral("AR"), QStringLiteral("AZ"),
        QStringLiteral("CA"), QStringLiteral("CO"), QStringLiteral("CT"), QStringLiteral("DC"),
        QStringLiteral("DE"), QStringLiteral("FL"), QStringLiteral("GA"), QStringLiteral("HI"),
        QStringLiteral("IA"), QStringLiteral("ID"), QStringLiteral("IL"), QStringLiteral("IN"),
        QStringLiteral("KS"), QStringLiteral("KY"), QStringLiteral("LA"), QStringLiteral("MA"),
        QStringLiteral("MD"), QStringLiteral("ME"), QStringLiteral("MI"), QStringLiteral("MN"),
        QStringLiteral("MO"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("NC"),
        QStringLiteral("ND"), QStringLiteral("NE"), QStringLiteral("NH"), QStringLiteral("NJ"),
        QStringLiteral("NM"), QStringLiteral("NV"), QStringLiteral("NY"), QStringLiteral("OH"),
        QStringLiteral("OK"), QStringLiteral("OR"), QStringLiteral("PA"), QStringLiteral("PR"),
        QStringLiteral("RI"), QStringLiteral("SC"), QStringLiteral("SD"), QStringLiteral("TN"),
        QStringLiteral("TX"), QStringLiteral("UT"), QStringLiteral("VA"), QStringLiteral("VI"),
        QStringLiteral("VT"), QStringLiteral("WA"), QStringLiteral("WI"), QStringLiteral("WV"),
        QStringLiteral("WY"),
    };
}
