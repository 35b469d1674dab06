/* The cheapest honest program that does the calculator's job: the same prompts, the same
 * reading of three numbers, the same result line and advice, with scanf and stdio. The
 * benchmark measures winding-length against it. */
#include <stdio.h>

int main(void) {
  double dv, dn, sp;
  fputs("ВВЕДИТЕ ВНУТРЕННИЙ ДИАМЕТР ДИСКА В МИЛЛИМЕТРАХ И НАЖМИТЕ Enter\n", stdout);
  if (scanf("%lf", &dv) != 1) return 1;
  fputs("ВВЕДИТЕ ВНЕШНИЙ ДИАМЕТР ДИСКА В МИЛЛИМЕТРАХ И НАЖМИТЕ Enter\n", stdout);
  if (scanf("%lf", &dn) != 1) return 1;
  fputs("ВВЕДИТЕ ДИАМЕТР ПРОВОДА С УЧЁТОМ ИЗОЛЯЦИИ И НАЖМИТЕ Enter\n", stdout);
  if (scanf("%lf", &sp) != 1) return 1;
  double ds = (dn - (dn - dv) / 2) * 3.14;
  double kv1 = ((dn - dv) / 2) / sp / 2;
  double res = ds * kv1 / 1000;
  printf("\nРЕЗУЛЬТАТ= %g МЕТРОВ \n", res);
  fputs(
      "\n К расчетной длине провода можно добавить еще пол метра – этого будет достаточно для "
      "намотки самой катушки и для вывода свободных концов.\n\nРасчет позволяет достаточно "
      "экономно использовать провод.\n\nВАЖНО!!!\nРыхлая намотка уменьшает расход провода, но при "
      "этом ухудшается качество будущей катушки и её повторяемость\n\n",
      stdout);
  return fflush(stdout) != 0;
}
