/*
 * Checks the byte layout of the shared records, the start values that the Alloue_* functions put
 * in the program's global tables, the messages of Valide_Configuration and Valide_Rack, and a
 * table that maps pointers to 32-bit references. The layout tests measure the offsets of array
 * elements against fixed numbers, so a change of stride shows even when the total size still
 * matches. The limit tests start from a valid Installation and change one field per case. The
 * allocation tests read the globals that the Alloue_* calls just filled, so each check must follow
 * its own call.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/records.h"

namespace {

// --- Layout -----------------------------------------------------------------
// The static_asserts of the header stop a build whose layout drifts; these
// check the arrays of sub-records, where an element's stride matters too.
TEST(Records, TaillesDesEnregistrements) {
    EXPECT_EQ(sizeof(InstallConfig), 52u);
    EXPECT_EQ(sizeof(RackRecord), 12336u);
    EXPECT_EQ(sizeof(ChannelRecord), 1104u);
    EXPECT_EQ(sizeof(VekModuleRecord), 36u);
    EXPECT_EQ(sizeof(NetworkRecord), 1757120u);
    EXPECT_EQ(sizeof(ValveGroup), 1200u);
    EXPECT_EQ(sizeof(ValveEntry), 24u);
    EXPECT_EQ(sizeof(ValveOutput), 16u);
    EXPECT_EQ(sizeof(SensorRecord), 8600u);
}

template <class T>
size_t Decalage(const void* base, const T* champ) {
    return static_cast<size_t>(reinterpret_cast<const char*>(champ) -
                               static_cast<const char*>(base));
}

TEST(Records, ElementsDesTableauxAuxDecalagesDonnes) {
    auto rack = std::make_unique<RackRecord>();
    for (int c = 0; c <= 9; ++c) {
        EXPECT_EQ(Decalage(rack.get(), &rack->Voie[c]), 880u + 1104u * c);
        EXPECT_EQ(Decalage(rack.get(), &rack->Voie[c].Code_Voie), 880u + 1104u * c + 1048u);
    }
    for (int i = 0; i <= 9; ++i) {
        EXPECT_EQ(Decalage(rack.get(), &rack->Module[i]), 11920u + 36u * i);
        EXPECT_EQ(Decalage(rack.get(), &rack->Module[i].Masque), 11920u + 36u * i + 20u);
    }
    // Channel c: A at 2(c-1), B at 2(c-1)+1, from offset 8.
    EXPECT_EQ(Decalage(rack.get(), &rack->Valeur_Brute[2 * (9 - 1) + 1]), 8u + 8u * 17u);

    // calloc gives a zeroed block of 1757120 bytes on the heap, and the deleter frees it with
    // std::free, which pairs with calloc.
    std::unique_ptr<NetworkRecord, void (*)(void*)> res(
        static_cast<NetworkRecord*>(std::calloc(1, sizeof(NetworkRecord))), std::free);
    // This samples the first, second, a middle and the last sensor. For s = 99: 12304 + 8600*99 =
    // 863704.
    for (int s : {0, 1, 59, 99}) {
        EXPECT_EQ(Decalage(res.get(), &res->capteur[s]), 12304u + 8600u * s);
        EXPECT_EQ(Decalage(res.get(), &res->capteur[s].nom), 12304u + 8600u * s + 8260u);
    }
    for (int g = 0; g <= 9; ++g) {
        EXPECT_EQ(Decalage(res.get(), &res->groupe_vannes[g]), 1200u * g);
        EXPECT_EQ(Decalage(res.get(), &res->groupe_vannes[g].vanne[9]), 1200u * g + 24u * 9);
        // Outputs start after ten 24-byte valves (240 bytes). sortie[59] ends at 240 + 16*60 =
        // 1200, exactly the group's stride.
        EXPECT_EQ(Decalage(res.get(), &res->groupe_vannes[g].sortie[59]), 1200u * g + 240u + 16u * 59);
    }
    EXPECT_EQ(Decalage(res.get(), &res->type_present[199]), 1756304u + 4u * 199);
    EXPECT_EQ(Decalage(res.get(), &res->nb_vannes[9]), 12004u + 4u * 9);
}

// --- Start values ----------------------------------------------------------
TEST(Records, AllocationDesRacksAvecLesValeursDeDepart) {
    // The loop below reads indices 0 to 3, so a count of 3 fills four slots of Tab_Racks.
    ASSERT_TRUE(Alloue_Racks(3));
    for (int r = 0; r <= 3; ++r) {
        const RackRecord* k = Tab_Racks[r];
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->Numero_Rack, 0);
        EXPECT_EQ(k->Etat_Rack, 0);
        EXPECT_EQ(k->Sortie_Courante, 0);
        for (int c = 0; c <= 9; ++c) {
            EXPECT_EQ(k->Voie[c].Code_Voie, 1016);
            EXPECT_EQ(k->Voie[c].Type, 0);
            EXPECT_EQ(k->Voie[c].Nom_Capteur[0], '\0');
        }
        EXPECT_EQ(Activation_Rack[r][0], 7);
        EXPECT_EQ(Activation_Rack[r][1], 0);
    }
    // A second allocation reuses the records and starts them afresh.
    RackRecord* avant = Tab_Racks[1];
    Tab_Racks[1]->Etat_Rack = 5;
    // The same pointer comes back with Etat_Rack reset to 0. The records are reused and
    // reinitialised, not allocated again.
    ASSERT_TRUE(Alloue_Racks(3));
    EXPECT_EQ(Tab_Racks[1], avant);
    EXPECT_EQ(Tab_Racks[1]->Etat_Rack, 0);
    // A count beyond MAX_RACKS is refused with false.
    EXPECT_FALSE(Alloue_Racks(MAX_RACKS + 1));
}

TEST(Records, AllocationDesTablesDuProgramme) {
    ASSERT_TRUE(Alloue_Config_Inst());
    EXPECT_EQ(Config_Inst->Nb_Racks, 0);
    ASSERT_TRUE(Alloue_Reseaux(2));
    EXPECT_EQ(Tab_Reseaux[2]->nb_capteurs, 0);
    ASSERT_TRUE(Alloue_TopZero());
    // This checks the last element of the three-dimensional table, so the whole block was zeroed.
    EXPECT_EQ(Table_TopZero->actuel[9][59][199], 0.0);
    EXPECT_EQ(Table_TopZero->date_zero[0][0], '\0');

    ASSERT_TRUE(Alloue_Affichage_Capteurs(16, 3));
    const SensorDisplayTable* t = Table_Affichage_Capteurs;
    EXPECT_EQ(t->nb_lignes, 0);
    EXPECT_EQ(t->nb_racks_affiches, 3);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(t->ligne[i].niveau_affiche[0], 20);
        EXPECT_EQ(t->ligne[i].niveau[0], 0);
    }
    EXPECT_EQ(t->ligne[16].niveau_affiche[0], 0);
    for (int r = 0; r <= 3; ++r) {
        EXPECT_EQ(t->rack[r].numero_rack, 0);
        EXPECT_EQ(t->rack[r].etat, 0);
        EXPECT_EQ(t->rack[r].etat_affiche, 10);
        EXPECT_EQ(t->rack[r].reserve_0, 0);
        EXPECT_EQ(t->rack[r].reserve_10, 10);
    }
    EXPECT_FALSE(Alloue_Affichage_Capteurs(AFFICHAGE_LIGNES + 1, 3));
}

// --- Limits ------------------------------------------------------------------
struct Installation {
    // A configuration that passes both checks: 3 racks and networks 1 and 2, each with four HLS1
    // sensors.
    InstallConfig config{};
    std::unique_ptr<NetworkRecord, void (*)(void*)> reseaux[3] = {
        {static_cast<NetworkRecord*>(std::calloc(1, sizeof(NetworkRecord))), std::free},
        {static_cast<NetworkRecord*>(std::calloc(1, sizeof(NetworkRecord))), std::free},
        {static_cast<NetworkRecord*>(std::calloc(1, sizeof(NetworkRecord))), std::free}};
    NetworkRecord* table[3];

    Installation() {
        config.Nb_Racks = 3;
        config.Nb_Reseaux = 2;
        // Slot 0 is allocated but left empty, because the networks used are 1 and 2.
        for (int n = 0; n < 3; ++n) table[n] = reseaux[n].get();
        for (int n = 1; n <= 2; ++n) {
            NetworkRecord* r = table[n];
            r->nb_capteurs = 4;
            for (int s = 1; s <= 4; ++s) {
                r->capteur[s].type = TYPE_HLS1;
                // Sensors 1 and 2 sit on rack 1, sensors 3 and 4 on rack 3, and each sensor's
                // channel equals its index, so every reference names an existing rack and channel.
                r->capteur[s].rack = s <= 2 ? 1 : 3;
                r->capteur[s].rack_valeurs = r->capteur[s].rack;
                r->capteur[s].voie = s;
                std::strcpy(r->capteur[s].nom, "HLS");
            }
            r->nb_groupes_vannes = 1;
            r->nb_vannes[1] = 2;
            r->groupe_vannes[1].sortie[1] = ValveOutput{1, 0, 0x0F, 3};
        }
    }
};

TEST(Records, ConfigurationDansLesLimitesAcceptee) {
    Installation inst;
    // Called without the network table, only the installation counts are checked.
    EXPECT_EQ(Valide_Configuration(&inst.config), "");
    EXPECT_EQ(Valide_Configuration(&inst.config, inst.table), "");
}

TEST(Records, ConfigurationHorsLimitesRefuseeAvecUnMessage) {
    // compte: a count beyond a table, refused whatever; otherwise a reference
    // to a missing rack or channel, which the cycle can skip instead.
    struct Cas {
        const char* nom;
        void (*modifie)(Installation&);
        const char* attendu;
        bool compte;
    };
    // Each case changes one field of a fresh Installation. attendu is a fragment of the message,
    // and compte marks a fault refused even when references may be skipped.
    const Cas cas[] = {
        {"trop de racks", [](Installation& i) { i.config.Nb_Racks = MAX_RACKS + 1; }, "60 racks", true},
        {"racks négatifs", [](Installation& i) { i.config.Nb_Racks = -1; }, "-1 racks", true},
        {"trop de réseaux", [](Installation& i) { i.config.Nb_Reseaux = 10; }, "10 réseaux", true},
        {"trop de capteurs",
         [](Installation& i) { i.table[2]->nb_capteurs = 60; }, "réseau 2 : 60 capteurs", true},
        {"capteur sur un rack absent",
         [](Installation& i) { i.table[1]->capteur[3].rack = 4; }, "capteur 3 (HLS) : rack 4", false},
        {"rack des valeurs absent",
         [](Installation& i) { i.table[1]->capteur[2].rack_valeurs = 0; }, "rack des valeurs 0", false},
        {"voie hors du rack",
         [](Installation& i) { i.table[2]->capteur[1].voie = 10; }, "voie 10", false},
        {"trop de groupes",
         [](Installation& i) { i.table[1]->nb_groupes_vannes = 10; }, "10 groupes", true},
        {"trop de vannes",
         [](Installation& i) { i.table[1]->nb_vannes[4] = 10; }, "groupe de vannes 4 : 10 vannes", true},
        {"sortie sur un rack absent",
         [](Installation& i) { i.table[2]->groupe_vannes[1].sortie[5] = ValveOutput{1, 0, 3, 7}; },
         "sortie 5 sur le rack 7", false},
    };
    for (const Cas& c : cas) {
        Installation inst;
        c.modifie(inst);
        const std::string message = Valide_Configuration(&inst.config, inst.table);
        EXPECT_NE(message.find(c.attendu), std::string::npos) << c.nom << ": " << message;
        // rfind(…, 0) == 0 tests that the message begins with the refusal heading.
        EXPECT_EQ(message.rfind("Configuration de l'installation refusée", 0), 0u) << c.nom;
        // With false as the last argument, only count faults give a message. A missing rack or
        // channel passes, so an empty result is expected exactly when compte is false.
        EXPECT_EQ(Valide_Configuration(&inst.config, inst.table, false).empty(), !c.compte) << c.nom;
    }
}

TEST(Records, TotalDesCapteursBorneParLaTableDuSynoptique) {
    // 4 networks of 59 sensors fit the zero-reference table but not the 200
    // rows of the input/output table.
    Installation inst;
    std::unique_ptr<NetworkRecord, void (*)(void*)> plus[4] = {
        {static_cast<NetworkRecord*>(std::calloc(1, sizeof(NetworkRecord))), std::free},
        {static_cast<NetworkRecord*>(std::calloc(1, sizeof(NetworkRecord))), std::free},
        {static_cast<NetworkRecord*>(std::calloc(1, sizeof(NetworkRecord))), std::free},
        {static_cast<NetworkRecord*>(std::calloc(1, sizeof(NetworkRecord))), std::free}};
    // Slot 0 is null; networks are read from index 1.
    NetworkRecord* table[5] = {nullptr, plus[0].get(), plus[1].get(), plus[2].get(), plus[3].get()};
    for (int n = 1; n <= 4; ++n) table[n]->nb_capteurs = 59;  // inactive sensors (type 0)
    // 3 networks of 59 make 177 sensors, within 200. With 4 networks, 236 exceeds the 200 rows,
    // even though every sensor is inactive.
    inst.config.Nb_Reseaux = 3;
    EXPECT_EQ(Valide_Configuration(&inst.config, table), "");
    inst.config.Nb_Reseaux = 4;
    EXPECT_NE(Valide_Configuration(&inst.config, table).find("(au plus 200 en tout)"),
              std::string::npos);
}

TEST(Records, RackHorsLimites) {
    auto r = std::make_unique<RackRecord>();
    // 9 A channels and 3 B channels with 9 modules pass. Setting B to 10 gives the message that
    // names both counts.
    r->Nb_Voies_A = 9;
    r->Nb_Voies_B = 3;
    r->Nb_Modules = 9;
    EXPECT_EQ(Valide_Rack(r.get(), 1), "");
    r->Nb_Voies_B = 10;
    EXPECT_NE(Valide_Rack(r.get(), 2).find("rack 2 : 9 voies A et 10 voies B"), std::string::npos);
    r->Nb_Voies_B = 0;
    // Nb_Voies_B is put back to 0 so that only the module count can fail here.
    r->Nb_Modules = 12;
    EXPECT_NE(Valide_Rack(r.get(), 2).find("12 modules"), std::string::npos);
}

// --- Handle table -----------------------------------------------------------
TEST(Records, ReferencesTrenteDeuxBits) {
    int a = 1, b = 2, c = 3;
    // Registering null yields 0, so 0 never refers to an object.
    EXPECT_EQ(Reference_Enregistre(nullptr), 0u);
    const uint32_t ra = Reference_Enregistre(&a);
    const uint32_t rb = Reference_Enregistre(&b);
    EXPECT_NE(ra, 0u);
    EXPECT_NE(ra, rb);
    EXPECT_EQ(Reference_Vers<int>(ra), &a);
    EXPECT_EQ(Reference_Vers<int>(rb), &b);
    EXPECT_EQ(Reference_Objet(0), nullptr);
    // A value that was never registered resolves to null.
    EXPECT_EQ(Reference_Objet(0xFFFFFFFFu), nullptr);
    Reference_Libere(ra);
    // A released reference resolves to null. The next registration still works, and rb keeps
    // pointing to b.
    EXPECT_EQ(Reference_Objet(ra), nullptr);
    const uint32_t rc = Reference_Enregistre(&c);
    EXPECT_EQ(Reference_Vers<int>(rc), &c);
    EXPECT_EQ(Reference_Vers<int>(rb), &b);
    Reference_Libere(rb);
    Reference_Libere(rc);

    // The slot of a record holds the handle.
    auto s = std::make_unique<SensorRecord>();
    // The 32-bit field of a SensorRecord stores the reference, which Reference_Vers turns back
    // into the pointer.
    s->tables_etalonnage = Reference_Enregistre(&a);
    EXPECT_EQ(Reference_Vers<int>(s->tables_etalonnage), &a);
    Reference_Libere(s->tables_etalonnage);
}

}  // namespace
