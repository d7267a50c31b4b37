/*
 * Hands the command line to demarrage::lancerLeJeu and returns its status.
 */
#include "demarrage.h"

int main(int argc, char* argv[]) { return demarrage::lancerLeJeu(argc, argv); }
