#!/usr/bin/env bash
# Finding a verb by a form: on a file of real conjugations, Ctrl+F and "fumes" list fumer (the
# form as typed) before être (fûmes); Down and Enter open être with "fûmes" selected in its box,
# and what is typed replaces it. Then every place of a form: "finis" stands four times in finir,
# twice in the present and twice in the simple past; the third row opens the simple past's first.
source "$(dirname "$0")/lib.sh"
e2e_setup

# verb HEADERS PRESENT SIMPLE_PAST: five header fields, the present and the simple past (six
# forms each, separated by commas); the other tenses are left blank.
verb() {
  local -a header present past
  IFS=, read -r -a header <<<"$1"
  IFS=, read -r -a present <<<"$2"
  IFS=, read -r -a past <<<"$3"
  local -a fields=("${header[@]}" "${present[@]}")
  local i
  for ((i = 0; i < 30; i++)); do fields+=(""); done
  fields+=("${past[@]}")
  for ((i = 0; i < 53; i++)); do
    LC_ALL=C printf '%-20s' "$(printf '%s' "${fields[i]:-}" | iconv -f UTF-8 -t WINDOWS-1252)"
  done
}
{
  verb "être,été,étant,avoir,en étant" "suis,es,est,sommes,êtes,sont" "fus,fus,fut,fûmes,fûtes,furent"
  verb "avoir,eu,ayant,avoir,en ayant" "ai,as,a,avons,avez,ont" "eus,eus,eut,eûmes,eûtes,eurent"
  verb "aimer,aimé,aimant,avoir,en aimant" "aime,aimes,aime,aimons,aimez,aiment" "aimai,aimas,aima,aimâmes,aimâtes,aimèrent"
  verb "finir,fini,finissant,avoir,en finissant" "finis,finis,finit,finissons,finissez,finissent" "finis,finis,finit,finîmes,finîtes,finirent"
  verb "fumer,fumé,fumant,avoir,en fumant" "fume,fumes,fume,fumons,fumez,fument" "fumai,fumas,fuma,fumâmes,fumâtes,fumèrent"
  verb "parfumer,parfumé,parfumant,avoir,en parfumant" "parfume,parfumes,parfume,parfumons,parfumez,parfument" "parfumai,parfumas,parfuma,parfumâmes,parfumâtes,parfumèrent"
  verb "aller,allé,allant,être,en allant" "vais,vas,va,allons,allez,vont" "allai,allas,alla,allâmes,allâtes,allèrent"
  verb "faire,fait,faisant,avoir,en faisant" "fais,fais,fait,faisons,faites,font" "fis,fis,fit,fîmes,fîtes,firent"
  verb "venir,venu,venant,être,en venant" "viens,viens,vient,venons,venez,viennent" "vins,vins,vint,vînmes,vîntes,vinrent"
  verb "recevoir,reçu,recevant,avoir,en recevant" "reçois,reçois,reçoit,recevons,recevez,reçoivent" "reçus,reçus,reçut,reçûmes,reçûtes,reçurent"
  verb "prendre,pris,prenant,avoir,en prenant" "prends,prends,prend,prenons,prenez,prennent" "pris,pris,prit,prîmes,prîtes,prirent"
  verb "mettre,mis,mettant,avoir,en mettant" "mets,mets,met,mettons,mettez,mettent" "mis,mis,mit,mîmes,mîtes,mirent"
} >fra_verb.dat
e2e_expect_size $((12 * 1060))
cp fra_verb.dat before.dat

e2e_start_app
e2e_wait_frame
e2e_keys ctrl+f
e2e_type "fumes"
e2e_keys Down Return
e2e_type "XX"
e2e_keys alt+f x
e2e_wait_exit

# Only être's simple past, row 4 (field 44), changed: it holds what was typed over "fûmes".
e2e_expect_field 1 44 "XX"
printf '%-20s' "XX" | dd of=before.dat bs=1 seek=$((44 * 20)) conv=notrunc 2>/dev/null
cmp -s fra_verb.dat before.dat || fail "more than the one field changed"

e2e_start_app
e2e_wait_frame
e2e_keys ctrl+f
e2e_type "finis"
e2e_keys Down Down Return
e2e_type "YY"
e2e_keys alt+f x
e2e_wait_exit

# finir's simple past, row 1 (field 41), and nothing else.
e2e_expect_field 4 41 "YY"
printf '%-20s' "YY" | dd of=before.dat bs=1 seek=$((3 * 1060 + 41 * 20)) conv=notrunc 2>/dev/null
cmp -s fra_verb.dat before.dat || fail "more than finir's one field changed"
e2e_pass "found être by fumes and typed over its fûmes; opened finir at the third place of finis"
