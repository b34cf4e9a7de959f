// Memory per record over the result database's link: the link's own thread
// (recording/lien_base.h) writes N rows, one job each as a recording hands
// them over, to a PostgreSQL server over ADO and over ODBC.  The process's
// working set is read once the link has settled (its first rows written, a
// renewal of the ADO connection made where the provider needs one) and
// again after the N rows; the difference over N is the memory each record
// leaves behind.  Prints "name: value unit" lines.
//
// Run by bench/base/bench_base.sh, which starts the server (TV_PG_*) and
// names the driver manager's file of data sources (ODBCINI) for ADO.
#include <windows.h>
#include <objbase.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "recording/colonnes_base.h"
#include "recording/lien_base.h"

namespace {

std::string Env(const char* nom) {
    char valeur[1024];
    const DWORD n = GetEnvironmentVariableA(nom, valeur, sizeof valeur);
    return (n > 0 && n < sizeof valeur) ? std::string(valeur, n) : std::string();
}

double Memoire_ko() {
    PROCESS_MEMORY_COUNTERS m{};
    m.cb = sizeof m;
    GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
    return static_cast<double>(m.WorkingSetSize) / 1024.0;
}

const char* const TABLE = "BancMemoire";

// A job handed over and its answer waited for (a minute at most).
IssueInstruction Fait(FilBase* fil, TacheBase tache) {
    const uint64_t numero = fil->Depose(std::move(tache));
    for (int i = 0; i < 6000 && numero != 0; ++i) {
        for (const ReponseBase& r : fil->Reponses())
            if (r.numero == numero) return r.issue;
        Sleep(10);
    }
    return IssueInstruction::Perdue;
}

// The row of record `i` as a recording writes it.
TacheBase Ligne(int lien, const std::string& chaine, int i) {
    EnteteLigneBase e{1700000000 + 10 * i, "14/12/2026", "", 0.7, 10.0};
    char heure[16];
    std::snprintf(heure, sizeof heure, "%02d:%02d:%02d", i / 3600 % 24, i / 60 % 60, i % 60);
    e.heure = heure;
    TacheBase t;
    t.genre = GenreTache::Ligne;
    t.lien = lien;
    t.chaine = chaine;
    char valeurs[64];
    std::snprintf(valeurs, sizeof valeurs, ",%d.25,%d.5)", i % 97, i % 89);
    std::string ligne = "INSERT INTO " + std::string(TABLE) + " VALUES (" + std::to_string(e.secondes) + ",'" +
                        e.date + "  " + e.heure + "',0.7,10.0" + valeurs;
    t.instructions.push_back(ligne);
    t.verification = Verification_Ligne(TABLE, e);
    return t;
}

// N rows over `lien` after `rodage` rows that settle the link; false when a
// row did not go.
bool Mesure(const char* nom, int lien, const std::string& chaine, int rodage, int n, int premier) {
    FilBase* fil = FilBase::Demarre();
    if (fil == nullptr) return false;
    TacheBase connexion;
    connexion.genre = GenreTache::Connexion;
    connexion.lien = lien;
    connexion.chaine = chaine;
    bool ok = Fait(fil, std::move(connexion)) == IssueInstruction::Faite;
    for (int i = 0; ok && i < rodage; ++i) ok = Fait(fil, Ligne(lien, chaine, premier + i)) == IssueInstruction::Faite;
    const double avant = Memoire_ko();
    for (int i = 0; ok && i < n; ++i)
        ok = Fait(fil, Ligne(lien, chaine, premier + rodage + i)) == IssueInstruction::Faite;
    const double apres = Memoire_ko();
    TacheBase fin;
    fin.genre = GenreTache::Deconnexion;
    fil->Depose(std::move(fin));
    fil->Arrete(10000);
    if (!ok) {
        std::fprintf(stderr, "bench_base: a row did not go over %s (%s)\n", nom, Derniere_Erreur_ADO().c_str());
        return false;
    }
    std::printf("%s_memoire_par_enregistrement: %.2f kB\n", nom, (apres - avant) / n);
    std::printf("%s_croissance_memoire_%d_enregistrements: %.0f kB\n", nom, n, apres - avant);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::max(200, std::atoi(argv[1])) : 500;
    const std::string port = Env("TV_PG_PORT"), odbcini = Env("ODBCINI");
    if (port.empty() || odbcini.empty()) {
        std::fprintf(stderr, "bench_base: TV_PG_PORT or ODBCINI unset (run bench/base/bench_base.sh)\n");
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::string pilote = "Driver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" + port + "\nDatabase=" +
                               Env("TV_PG_DATABASE") + "\nUsername=postgres\nPassword=" + Env("TV_PG_PASSWORD") + "\n";
    {
        std::ofstream f("Z:" + odbcini, std::ios::binary);
        f << "[BancMemoire]\n" << pilote;
    }
    const std::string odbc = "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=" + port +
                             ";DATABASE=" + Env("TV_PG_DATABASE") + ";UID=postgres;PWD=" + Env("TV_PG_PASSWORD");
    const std::string ado = "Provider=MSDASQL;Data Source=BancMemoire";

    // The table, made anew over ODBC.
    FilBase* fil = FilBase::Demarre();
    TacheBase c;
    c.genre = GenreTache::Connexion;
    c.lien = 0;
    c.chaine = odbc;
    TacheBase table;
    table.genre = GenreTache::Instructions;
    table.lien = 0;
    table.instructions = {"DROP TABLE IF EXISTS " + std::string(TABLE), Texte_Creation_Table(TABLE),
                          Texte_Ajout_Colonne(TABLE, {"D_A", false}), Texte_Ajout_Colonne(TABLE, {"T_A", false})};
    table.cle = Texte_Cle_Primaire(TABLE);
    table.index = Texte_Index_Unique(TABLE);
    const bool prete = Fait(fil, std::move(c)) == IssueInstruction::Faite &&
                       Fait(fil, std::move(table)) == IssueInstruction::Faite;
    TacheBase fin;
    fin.genre = GenreTache::Deconnexion;
    fil->Depose(std::move(fin));
    fil->Arrete(10000);
    if (!prete) {
        std::fprintf(stderr, "bench_base: the table could not be made\n");
        return 1;
    }
    // Settled over more rows than one connection of ADO takes before it is
    // made anew, so that the figures hold whole renewals.
    const int rodage = static_cast<int>(ConnexionAdo::INSTRUCTIONS_AVANT_RENOUVELLEMENT) + 50;
    std::printf("enregistrements: %d\n", n);
    const bool ok = Mesure("ado", 1, ado, rodage, n, 0) && Mesure("odbc", 0, odbc, rodage, n, 100000);
    CoUninitialize();
    return ok ? 0 : 1;
}
