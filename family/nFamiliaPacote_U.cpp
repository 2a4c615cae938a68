// Module library nFamilia: its units register their classes when the framework
// opens it.
