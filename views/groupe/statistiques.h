// Network statistics of the group view, refreshed at every acquisition tick:
// each sensor's values from its rack channel, the network means per sensor
// type, the deviations from the mean and from the zero reference, and the
// spread of the second quantity; and the tide term of the levelling sensors.
//
// Win32-free: works on the shared records only.
#pragma once
#include <cstdint>

#include "core/records.h"

// Universal time of the tide term (the second is always 0).
struct Date_Maree {
    int annee;
    int jour_annee;  // 1 January is 1
    int heure;
    int minute;
    int seconde;
};

// Tide effect (direct + indirect) of the component held under a reference
// handle; false when there is no such object, which leaves the term at 0.
using Effet_Composante = bool (*)(uint32_t composante, const Date_Maree& date, double& effet);

// How the view's tide command reads the components: installed by whoever
// builds them (the controller's tide commands).  Until then, and in a program
// without the tide model, no component has an effect and the term stays 0.
void Installe_Effet_Composante(Effet_Composante effet);
Effet_Composante Effet_Composante_Installe();

// Rows of the zero-reference table for quantities 1 and 2 of a type (-1: the
// type has no reference for that quantity).
void Lignes_Reference_Type(int type, int& ligne_1, int& ligne_2);

// The tide-correction command for rack r: names and values of the sensors on
// that rack; for HLS sensors of type 1 with correction (a processing model
// selected and the correction shown) the tide term in valeur[18] is added to
// valeur[1].
void Correction_Maree(int rack, int nb_reseaux, bool correction, const Date_Maree& date,
                      Effet_Composante effet);

// The statistics command: refresh, means, deviations of every network; the
// spread (standard deviation of the second quantity over the network's
// sensors of the type) of the displayed family when it is 1, 2 or 20.
void Calcule_Statistiques(int nb_reseaux, int type_affiche);
