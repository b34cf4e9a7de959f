/*
 * Builds the alarm list from a table of sources. Each source carries a code, a slot and a flag
 * reader. Ajoute_Sources keeps the table sorted so that sources sharing a slot sit together, which
 * Evalue_Liste_Alarmes relies on when it sets each slot and builds the start/end log lines.
 * Constate_Installation scans the levels and racks into a ConstatInstallation, and the sources
 * from Sources_Installation read it through a pointer. Signature_Drapeaux compresses every flag
 * and rack state into a string so a caller can spot any change between two evaluations.
 */
#include "alarms/alarmes.h"

#include <algorithm>
#include <cstring>

#include "recording/colonnes_base.h"

namespace {

bool Parmi(int v, std::initializer_list<int> valeurs) {
    return std::find(valeurs.begin(), valeurs.end(), v) != valeurs.end();
}

bool Rack_Absent(const RackAlarme& r) {
    // A rack counts as absent when its state is 2, or when its error is one of the three listed
    // and its state is not 5.
    return r.etat_rack == 2 || (Parmi(r.erreur, {1001, 1016, 1003}) && r.etat_rack != 5);
}

bool Leve(int32_t drapeau) {
    // DRAPEAU_NON_LU is non-zero, so it is excluded here as well; otherwise an unread flag would
    // count as raised.
    return drapeau != 0 && drapeau != DRAPEAU_NON_LU;
}

}  // namespace

void Ajoute_Sources(TableAlarmes& table, const std::vector<SourceAlarme>& sources) {
    table.insert(table.end(), sources.begin(), sources.end());
    // The sort is stable, so sources with the same slot and code stay in registration order, and
    // Texte_Alarme returns the earliest registered.
    std::stable_sort(table.begin(), table.end(), [](const SourceAlarme& a, const SourceAlarme& b) {
        return a.slot != b.slot ? a.slot < b.slot : a.code < b.code;
    });
}

SlotTexte Texte_Alarme(const TableAlarmes& table, int code) {
    for (const SourceAlarme& s : table)
        if (s.code == code) return s.texte;
    return {0, 0};
}

ResultatAlarmes Evalue_Liste_Alarmes(const TableAlarmes& table, const ParamBlock& p,
                                     const int32_t liste[NB_SLOTS_ALARMES],
                                     const int32_t affichee[NB_SLOTS_ALARMES]) {
    ResultatAlarmes r;
    // Copying the whole input list leaves slot 0 and every slot no source reads exactly as they
    // were.
    std::memcpy(r.liste, liste, sizeof r.liste);
    int32_t* L = r.liste;

    // The sources of one slot are next to each other: the slot takes the
    // code of the one whose flag stands, 0 when none stands, and keeps its
    // value when none of them was looked at.
    for (auto debut = table.begin(); debut != table.end();) {
        const int slot = debut->slot;
        auto fin = debut;
        bool lu = false;
        int32_t code = 0;
        for (; fin != table.end() && fin->slot == slot; ++fin) {
            const int32_t d = fin->drapeau(p);
            if (d == DRAPEAU_NON_LU) continue;
            lu = true;
            // The first raised flag in code order wins: in slot 11, with both leak and
            // overpressure raised, 4001 stands.
            if (code == 0 && Leve(d)) code = fin->code;
        }
        // Slot 0 and out-of-range slots are never written, even when a source names them.
        if (lu && slot > 0 && slot < NB_SLOTS_ALARMES) L[slot] = code;
        debut = fin;
    }

    // Every change is logged with the code itself, so the log tells which
    // alarm it was; a slot that goes straight from one code to another (a
    // leak turning into an overpressure) ends the first and starts the second.
    for (int i = 1; i < NB_SLOTS_ALARMES; ++i) {
        if (L[i] == affichee[i]) continue;
        // The end line is pushed before the start line, so going from 4001 to 4002 logs an end of
        // 4001 and then a start of 4002.
        if (affichee[i] != 0) r.journal.push_back({i, false, affichee[i]});
        if (L[i] != 0) r.journal.push_back({i, true, L[i]});
    }

    for (int i = 1; i < NB_SLOTS_ALARMES; ++i)
        if (L[i] != 0) ++r.nombre;
    return r;
}

ConstatInstallation Constate_Installation(const InstantaneAlarmes& s) {
    ConstatInstallation c;
    // Columns form the outer loop and rows the inner one. A level 8 in column Y therefore
    // overrides a level 10 in column Z of any row, so pression holds the last match in this order.
    for (int k = 0; k < 5; ++k) {
        for (const LigneNiveaux& ligne : s.lignes) {
            const int n = ligne.niveau[k];
            const int R = ligne.numero_rack;
            // Racks numbered 10 and above raise the alarm without a flag.
            const bool drapeau = R >= 0 && R < NB_RACKS_COURSE;
            if (n == 1 || n == 2) {
                c.course_5 = 1;
                if (drapeau) c.course_basse[R] = 1;
            } else if (n == 6 || n == 7) {
                c.course_95 = 1;
                if (drapeau) c.course_haute[R] = 1;
            } else if (n == 8) {
                c.pression = ERR_FUITE;
            } else if (n == 10) {
                c.pression = ERR_SURPRESSION;
            }
        }
    }

    const int N = static_cast<int>(s.racks.size());
    for (int S = 1; S <= N; ++S) {
        // Only the first absent rack goes into the read-error list; the break stops the search
        // there.
        if (Rack_Absent(s.racks[S - 1])) {
            c.rack_absent = 1;
            c.racks_erreur_lecture.push_back(S);
            break;
        }
    }
    for (int S = 1; S <= N; ++S) {
        const int e = s.racks[S - 1].erreur;
        // Errors 1001 and 1003 add each such rack once, skipping the absent rack already listed.
        if ((e == 1001 || e == 1003) &&
            std::find(c.racks_erreur_lecture.begin(), c.racks_erreur_lecture.end(), S) ==
                c.racks_erreur_lecture.end())
            c.racks_erreur_lecture.push_back(S);
    }
    for (const RackAlarme& rack : s.racks)
        if (rack.etat_rack == 1 || rack.etat_rack == 3) c.rack_declenche = 1;
    return c;
}

std::vector<SourceAlarme> Sources_Installation(const ConstatInstallation* c) {
    using P = const ParamBlock&;
    // The scan sources capture c itself, so *c must outlive the table; both pressure sources share
    // slot 11.
    return {
        {ERR_HORS_COURSE_5, 1, {3, 19}, [c](P) { return c->course_5; }},
        {ERR_HORS_COURSE_95, 2, {3, 18}, [c](P) { return c->course_95; }},
        {ERR_RACK_ABSENT, 3, {3, 20}, [c](P) { return c->rack_absent; }},
        {ERR_RACK_DECLENCHE, 4, {3, 21}, [c](P) { return c->rack_declenche; }},
        {ERR_SAUVEGARDE_DIV_ZERO, 5, {3, 45}, [](P p) { return p.Code_Erreur_Sauvegarde; }},
        {ERR_FUITE, 11, {3, 74}, [c](P) { return c->pression == ERR_FUITE ? 1 : 0; }},
        {ERR_SURPRESSION, 11, {3, 75}, [c](P) { return c->pression == ERR_SURPRESSION ? 1 : 0; }},
        {ERR_ODBC, 12, {3, 76}, [](P p) { return p.Erreur_Transfert_ODBC == 1 ? 1 : 0; }},
        {ERR_RACKS_DESACTIVES, 13, {4, 14}, [](P p) { return p.Nb_Racks_Actifs == 0 ? 1 : 0; }},
    };
}

std::string Signature_Drapeaux(const TableAlarmes& table, const ParamBlock& p,
                               const std::vector<RackAlarme>& racks) {
    std::string t;
    for (const SourceAlarme& s : table) {
        const int32_t d = s.drapeau(p);
        // One character per source, in table order; the racks follow, each as a space and a digit.
        t += d == DRAPEAU_NON_LU ? '-' : d != 0 ? '1' : '0';
    }
    for (const RackAlarme& rack : racks) {
        t += ' ';
        // Absent takes precedence over tripped, so a rack in state 3 with error 1001 reads as 2.
        t += std::to_string(Rack_Absent(rack)                            ? 2
                            : rack.etat_rack == 1 || rack.etat_rack == 3 ? 1
                                                                         : 0);
    }
    return t;
}

int Hauteur_Fenetre_Alarme(int n) {
    // Each row adds 17 pixels: 3 alarms give 17*2+110 = 144, and 0 or 1 alarm gives 110.
    return n <= 1 ? 110 : 17 * (n - 1) + 110;
}
int Bas_Cadre_Alarme(int n) {
    return n <= 1 ? 65 : 17 * n + 48;
}
int Bas_Panneau_Alarme(int n) {
    return n <= 1 ? 60 : 17 * n + 43;
}
int Haut_Ligne_Alarme(int r) {
    // Row 1 starts at 35 and row 2 at 52.
    return 17 * r + 18;
}
