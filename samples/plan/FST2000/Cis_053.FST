Cis_053
2
KOD
POPIS
|
3
11|Rev¡r KnØhynØ
12|Rev¡r ¬ert…v mlìn
21|Rev¡r Pustevny
