import type { ProfileForm, TextField } from "./profileForm";

/** What a text field of the profile takes: its value and the page's handlers. */
export interface ProfileTextFieldProps {
  value: string;
  disabled: boolean;
  onChange: (e: { target: { value: string } }) => void;
  /** Leaving the field saves at once. */
  onBlur: () => void;
}

/** What the editor's form cards share: the form is the page's, they edit it. */
export interface ProfileCardProps {
  form: ProfileForm;
  /** Staff see the profile read-only. */
  isAdmin: boolean;
  /** Lays changed fields over the form. */
  update: (changes: Partial<ProfileForm>) => void;
  textField: (field: TextField) => ProfileTextFieldProps;
}
