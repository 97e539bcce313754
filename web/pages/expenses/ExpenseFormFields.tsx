// The fields of the expense form, as the add and the edit dialog show them;
// only their test ids differ.

import { format } from "date-fns";
import { CalendarIcon } from "lucide-react";
import { useState } from "react";
import { fieldTextProps } from "@/shared/fieldText";
import { Button } from "@/ui/button";
import { Calendar } from "@/ui/calendar";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { Popover, PopoverContent, PopoverTrigger } from "@/ui/popover";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/ui/select";
import { Textarea } from "@/ui/textarea";
import { expenseCategories } from "./expenseCategories";
import { startOfPickedDay, type ExpenseForm } from "./expenseLedger";

export interface ExpenseFormTestIds {
  category: string;
  description: string;
  amount: string;
  date: string;
}

export const addExpenseTestIds: ExpenseFormTestIds = {
  category: "select-add-category",
  description: "input-add-description",
  amount: "input-add-amount",
  date: "button-add-date",
};

export const editExpenseTestIds: ExpenseFormTestIds = {
  category: "select-edit-category",
  description: "input-edit-description",
  amount: "input-edit-amount",
  date: "button-edit-date",
};

export function ExpenseFormFields({
  form,
  onChange,
  testIds,
}: {
  form: ExpenseForm;
  onChange: (changes: Partial<ExpenseForm>) => void;
  testIds: ExpenseFormTestIds;
}) {
  const [pickerOpen, setPickerOpen] = useState(false);
  const field = (id: string) => `${testIds.amount}-${id}`;
  return (
    <div className="grid gap-4">
      <div className="space-y-2">
        <Label>Category</Label>
        <Select value={form.category} onValueChange={(category) => onChange({ category })}>
          <SelectTrigger data-testid={testIds.category}>
            <SelectValue placeholder="Select category" />
          </SelectTrigger>
          <SelectContent>
            {expenseCategories.map((category) => (
              <SelectItem key={category} value={category}>
                {category}
              </SelectItem>
            ))}
          </SelectContent>
        </Select>
      </div>
      <div className="space-y-2">
        <Label htmlFor={field("description")}>Description</Label>
        <Textarea
          id={field("description")}
          placeholder="What was this expense for?"
          value={form.description}
          onChange={(e) => onChange({ description: e.target.value })}
          data-testid={testIds.description}
        />
      </div>
      <div className="space-y-2">
        <Label htmlFor={field("amount")}>Amount (₹)</Label>
        <Input
          id={field("amount")}
          type="number"
          step="0.01"
          placeholder="0.00"
          {...fieldTextProps(form.amount, (amount) => onChange({ amount }))}
          data-testid={testIds.amount}
        />
      </div>
      <div className="space-y-2">
        <Label>Date</Label>
        <Popover open={pickerOpen} onOpenChange={setPickerOpen}>
          <PopoverTrigger asChild>
            <Button
              type="button"
              variant="outline"
              className="w-full justify-start font-normal"
              data-testid={testIds.date}
            >
              <CalendarIcon className="mr-2 h-4 w-4" />
              {form.date ? format(form.date, "PPP") : "Pick a date"}
            </Button>
          </PopoverTrigger>
          <PopoverContent className="w-auto p-0">
            <Calendar
              mode="single"
              selected={form.date ?? undefined}
              defaultMonth={form.date ?? undefined}
              onSelect={(day) => {
                if (day) onChange({ date: startOfPickedDay(day) });
                setPickerOpen(false);
              }}
            />
          </PopoverContent>
        </Popover>
      </div>
    </div>
  );
}
