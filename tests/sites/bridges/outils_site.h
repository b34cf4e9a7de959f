// Small installation and key store for the bridge-site tests.
#pragma once
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sites/bridges/site_pont.h"

// The platform's private-profile rules: section and key names compared
// without case and without surrounding blanks; a key written again keeps its
// place, a new one goes to the end of its section.
class IniMemoire {
public:
    // Returns an empty string both when the section is missing and when the key is, so a missing
    // key reads the same as an empty value; sections and keys are matched through Egal, so "[ def
    // ]" and " activate" find "DEF"/"ACTIVATE".
    std::string Lit(const char* section, const char* cle) const {
        const auto s = Trouve_Section(section);
        if (s == sections_.end()) return "";
        for (const auto& [k, v] : s->second) {
            if (Egal(k, cle)) return v;
        }
        return "";
    }
    bool Ecrit(const char* section, const char* cle, const char* valeur) {
        // A write to the key named in echoue_sur fails before anything changes, so a failing write
        // does not even create its section.
        if (echoue_sur && Egal(cle, echoue_sur)) return false;
        auto s = Trouve_Section(section);
        // An unknown section is appended at the end under the name exactly as given, untrimmed;
        // later lookups still find it because Egal trims.
        if (s == sections_.end()) {
            sections_.push_back({section, {}});
            s = sections_.end() - 1;
        }
        // An existing key keeps its place and its stored spelling; only the value is replaced.
        for (auto& [k, v] : s->second) {
            if (Egal(k, cle)) {
                v = valeur;
                return true;
            }
        }
        // A new key goes to the end of its section, stored trimmed.
        s->second.push_back({Nettoie(cle), valeur});
        return true;
    }
    // Keys of a section in file order.
    std::vector<std::string> Cles(const char* section) const {
        std::vector<std::string> cles;
        const auto s = Trouve_Section(section);
        if (s != sections_.end()) {
            for (const auto& kv : s->second) cles.push_back(kv.first);
        }
        return cles;
    }
    // The reader captures this object, so the IniMemoire must outlive every LecteurIni it hands
    // out.
    LecteurIni Lecteur() const {
        return [this](const char* s, const char* c) { return Lit(s, c); };
    }
    // Same lifetime rule as Lecteur: the writer calls back into this object.
    EcrivainCle Ecrivain() {
        return [this](const char* s, const char* c, const char* v) { return Ecrit(s, c, v); };
    }
    const char* echoue_sur = nullptr;  // a key whose writes fail

private:
    using Section = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;
    // Strips spaces and tabs from both ends, e.g. "  ab \t" gives d = 2, f = 3 and "ab"; an
    // all-blank text gives "".
    static std::string Nettoie(const std::string& t) {
        const auto d = t.find_first_not_of(" \t");
        if (d == std::string::npos) return "";
        const auto f = t.find_last_not_of(" \t");
        return t.substr(d, f - d + 1);
    }
    // Trims both sides, then compares byte by byte ignoring ASCII case, so " Activate " equals
    // "ACTIVATE".
    static bool Egal(const std::string& a, const std::string& b) {
        const std::string x = Nettoie(a), y = Nettoie(b);
        return x.size() == y.size() &&
               std::equal(x.begin(), x.end(), y.begin(), [](char p, char q) {
                   return std::tolower(static_cast<unsigned char>(p)) ==
                          std::tolower(static_cast<unsigned char>(q));
               });
    }
    // The first matching section wins; the const and non-const overloads differ only in the
    // iterator they return.
    std::vector<Section>::const_iterator Trouve_Section(const char* s) const {
        return std::find_if(sections_.begin(), sections_.end(),
                            [&](const Section& x) { return Egal(x.first, s); });
    }
    std::vector<Section>::iterator Trouve_Section(const char* s) {
        return std::find_if(sections_.begin(), sections_.end(),
                            [&](const Section& x) { return Egal(x.first, s); });
    }
    // Sections in creation order, each holding its keys in write order.
    std::vector<Section> sections_;
};

// Racks 1..nb_racks and networks 1..2, zero-filled as the controller leaves
// them, with helpers to place sensors.
struct Installation {
    // Builds records 0 to racks, so racks + 1 of them, each numbered by its index; rack_records
    // owns them and tab_racks lends raw pointers, leaving entries above racks null. All three
    // network records are allocated.
    explicit Installation(int racks = 3) : nb_racks(racks) {
        for (int r = 0; r <= nb_racks; ++r) {
            rack_records.push_back(std::make_unique<RackRecord>());
            tab_racks[r] = rack_records.back().get();
            tab_racks[r]->Numero_Rack = r;
        }
        for (int n = 0; n < 3; ++n) reseaux[n] = std::make_unique<NetworkRecord>();
    }
    // slot indexes capteur directly, and nb_capteurs only grows to the highest slot placed, e.g.
    // slots 1 then 2 give 2. The sensor is named "S" plus its slot.
    SensorRecord& Capteur(int reseau, int slot, int32_t type, int rack = 1, int voie = 1) {
        NetworkRecord& r = *reseaux[reseau];
        r.nb_capteurs = std::max(r.nb_capteurs, slot);
        SensorRecord& c = r.capteur[slot];
        c.type = type;
        c.rack = rack;
        c.rack_valeurs = rack;
        c.voie = voie;
        std::snprintf(c.nom, sizeof c.nom, "S%d", slot);
        return c;
    }
    // The returned inputs point into this installation's arrays and records, so they are valid
    // only while it lives.
    EntreesSite Entrees(int reseau) {
        EntreesSite in;
        in.reseau = reseaux[reseau].get();
        in.racks = tab_racks;
        in.nb_racks = nb_racks;
        in.etat_racks_synoptique = etat_synoptique;
        in.course_basse = course_basse;
        in.course_haute = course_haute;
        return in;
    }
    int nb_racks;
    std::vector<std::unique_ptr<RackRecord>> rack_records;
    RackRecord* tab_racks[64] = {};
    std::unique_ptr<NetworkRecord> reseaux[3];
    int32_t etat_synoptique[64] = {};
    int32_t course_basse[10] = {};
    int32_t course_haute[10] = {};
};
